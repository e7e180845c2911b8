#pragma once
// Many participants at once: a run of redemption codes, or a roster file with one name per line. Each run
// is written in one transaction through one prepared insert, so it is stored whole or not at all.

#include "common/StandardBoxes.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace sortivo
{

struct Program;

// The most participants one run may add: a roster of a large promotion.
inline constexpr int maxRunRows = 1000000;

// The insert of one participant without reservation, state normal, no wins; name and code are bound.
inline constexpr const char* participantInsertSql =
    "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values (?,?,'0','0','0','0')";

// The codes of a run from the typed start and end codes, or the box that refuses it. The start code is the
// template: its leading characters pad every number to its width ("0001" to "0100").
struct BatchPlan {
    std::optional<BoxSpec> refusal;
    std::string start; // trimmed
    long long first = 0;
    long long last = -1;

    long long size() const { return last - first + 1; }
    // The code of number, for numbers from first to last.
    std::string code(long long number) const;
};
BatchPlan planBatch(const std::string& startText, const std::string& endText);

// 00001 to 99999 for lines 1 to 99999, then the bare number.
std::string importCode(int line);

// The lines of a roster text one at a time: lines end with LF, a CR before it is dropped (CR LF is the
// roster's line end, a bare LF one saved on Linux), and the text after the last line end is a line only
// when it is not empty.
class RosterLines
{
public:
    explicit RosterLines(std::string_view text) : m_rest(text) {}
    // The next line without its line end; false after the last.
    bool next(std::string_view& line);

private:
    std::string_view m_rest;
};

// A roster file's text in UTF-8 and its number of names, one per line.
struct Roster {
    std::string text;
    int names = 0;
};
// The roster of a file's bytes (GBK, read up to the first zero byte). nullopt when the file is invalid: a
// byte that is not GBK or a last character cut off, an empty line before the last line end, or a line
// longer than a name may be. A file without any line gives no names.
std::optional<Roster> readRoster(const QByteArray& bytes);

// Checks the codes, inserts one participant per code (name = code) and shows the outcome over owner.
// True when the run was stored.
bool runParticipantBatch(Program& program, const std::string& startText, const std::string& endText, QWidget* owner);

// Asks for a roster file (dialog title = frameTitle + "载入文件。。"), inserts one participant per line
// with the codes 00001, 00002, ... and shows the outcome over owner. True when the roster was stored.
bool runRosterImport(Program& program, const std::string& frameTitle, QWidget* owner);

} // namespace sortivo
