#pragma once
// The kit's message boxes as data: every title, text and caption row the program shows, and the
// result boxes of the write pattern per kind of change.

#include <string>
#include <vector>

class QWidget;

namespace sortivo
{

struct Program;
struct ReadResult;
struct WriteResult;

struct BoxSpec {
    std::string title;
    std::string text;
    std::vector<std::string> captions;
    bool pictures = false; // the program's icon as frame icon and the body picture beside the text
};

namespace boxes
{

// Result boxes of the write pattern.
BoxSpec success();
BoxSpec failure(int code, const std::string& message);
BoxSpec participantSaveFailure(int code, const std::string& message);
BoxSpec cancelFailure();
BoxSpec redeemFailure();
BoxSpec batchSuccess();
BoxSpec batchFailure(int code);
BoxSpec importSuccess();
BoxSpec importFailure(int code);
BoxSpec drawStopFailure(int code);
// A read that decides something could not be made (a lock held elsewhere, an I/O error): the draw
// stop's failure box, so the operator sees the code and can try again.
BoxSpec readFailure(int code);

// "提醒 :" with 确定 and 取消; goes on only when showBox returns 1.
BoxSpec confirm(const std::string& text);
// "提醒 :" with 确定: notices and the winners window's selection and mode checks.
BoxSpec notice(const std::string& text);
// "告警 :" with 关闭: refused input, failed writes, the database failure.
BoxSpec warning(const std::string& text);
// "告警 :NO" with 关闭, no pictures: the draw screens' refusals, the must-win quota.
BoxSpec warningNo(const std::string& text);
// "告警 ！" with 关闭, no pictures: the batch range checks.
BoxSpec rangeWarning(const std::string& text);
// The item draw's results, no pictures.
BoxSpec prizeWon(const std::string& text);
BoxSpec nothingWon(const std::string& text);
// The CSV export's results, no pictures.
BoxSpec exportDone(const std::string& text);
BoxSpec exportFailed(const std::string& text);

} // namespace boxes

// Shows the box over owner through the message box service; the 1-based button chosen, 0 for none.
int showBox(Program& program, const BoxSpec& box, QWidget* owner);

// Shows the read-failure box over owner when the read failed; true when it did.
bool showReadFailure(Program& program, const ReadResult& read, QWidget* owner);

// Which result boxes a write shows.
enum class WriteBoxes {
    Standard,        // award levels, prizes, participant actions, clearing the register
    ParticipantSave, // the participant form's save
    CancelWin,       // cancel or restore a win
    RedeemWin,       // redeem a win
    Batch,           // batch generation
    Import,          // roster import
    DrawStop,        // the draws' result write: no success box
};

// The write pattern followed by the variant's success or failure box. True when the change took effect.
bool writeWithBoxes(Program& program, const std::string& sql, WriteBoxes variant, QWidget* owner);
// The same boxes for a write already made. Returns result.ok.
bool showWriteBoxes(Program& program, const WriteResult& result, WriteBoxes variant, QWidget* owner);

} // namespace sortivo
