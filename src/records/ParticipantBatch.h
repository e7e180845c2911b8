#pragma once
// Many participants at once: a run of redemption codes, or a roster file with one name per line. Each run
// is one SQL text written in one transaction, so it is stored whole or not at all.

#include "common/StandardBoxes.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace sortivo
{

struct Program;

// The most participants one run may add; the whole run is built in memory before it is written.
inline constexpr int maxRunRows = 100000;

// The insert of one participant without reservation, state normal, no wins. Name and code are quoted here.
std::string participantInsert(const std::string& name, const std::string& code);

// The codes of a run from the typed start and end codes, or the box that refuses it. The start code is the
// template: its leading characters pad every number to its width ("0001" to "0100").
struct BatchPlan {
    std::vector<std::string> codes;
    std::optional<BoxSpec> refusal;
};
BatchPlan planBatch(const std::string& startText, const std::string& endText);

// 00001 to 99999 for lines 1 to 99999, then the bare number.
std::string importCode(int line);

// The names of a roster file (GBK, lines ended by CR LF or LF, read up to the first zero byte). An empty
// line before the last line end, or a byte that is not GBK, makes the file invalid: nullopt. A file without
// any line gives no names.
std::optional<std::vector<std::string>> rosterNames(const QByteArray& bytes);

// Checks the codes, inserts one participant per code (name = code) and shows the outcome over owner.
// True when the run was stored.
bool runParticipantBatch(Program& program, const std::string& startText, const std::string& endText, QWidget* owner);

// Asks for a roster file (dialog title = frameTitle + "载入文件。。"), inserts one participant per line
// with the codes 00001, 00002, ... and shows the outcome over owner. True when the roster was stored.
bool runRosterImport(Program& program, const std::string& frameTitle, QWidget* owner);

} // namespace sortivo
