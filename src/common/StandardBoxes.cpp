/*
 * Builds the program's message boxes as plain BoxSpec values and shows them through the message
 * box service. The functions in boxes only assemble a title, a text, a caption row and the
 * pictures flag. showBox turns one spec into a MessageBoxRequest. writeWithBoxes makes the write
 * with writeChange and hands its WriteResult to showWriteBoxes, which picks the success box (none
 * for DrawStop) or the failure box of the WriteBoxes variant. showReadFailure shows a box only for
 * a read that failed.
 */
#include "common/StandardBoxes.h"

#include "common/DataAccess.h"
#include "common/Program.h"

#include <optional>

namespace sortivo
{
namespace boxes
{
namespace
{

// The caption rows shared by the builders; their order is the button order that showBox's 1-based
// result refers to, so confirm's first caption answers 1.
const std::vector<std::string> ok{"确定"};
const std::vector<std::string> okCancel{"确定", "取消"};
const std::vector<std::string> close{"关闭"};

} // namespace

BoxSpec success()
{
    return {"提醒 :", "\r\n\r\n操作成功！", ok, true};
}

BoxSpec failure(int code, const std::string& message)
{
    // The code and message follow the fixed text with no separator: code 5 and message "x" end the
    // text in "5x".
    return {"告警 :", "\r\n\r\n操作失败！" + std::to_string(code) + message, close, true};
}

BoxSpec participantSaveFailure(int code, const std::string& message)
{
    return {"告警 :", "\r\n\r\n操作失败！请检查兑奖代码是否重复!" + std::to_string(code) + message, close, true};
}

BoxSpec cancelFailure()
{
    return {"告警 :", "\r\n\r\n操作失败！或者已兑换奖品!", close, true};
}
BoxSpec redeemFailure()
{
    return {"告警 :", "\r\n\r\n操作失败！该用户已被禁用,或者已兑换奖品!", close, true};
}

BoxSpec batchSuccess()
{
    return {"OK ！", "生成成功！", close, false};
}
BoxSpec batchFailure(int code)
{
    return {"告警 :NO", "失败,请检查是否有重复兑奖代码!" + std::to_string(code), close, false};
}
BoxSpec importSuccess()
{
    return {"OK ！", "导入成功！", close, false};
}
BoxSpec importFailure(int code)
{
    // An import failure shows exactly the batch failure box, title and text alike.
    return batchFailure(code);
}
BoxSpec drawStopFailure(int code)
{
    return {"告警 :NO", "失败： " + std::to_string(code), close, false};
}

BoxSpec readFailure(int code)
{
    // A failed read shows the same box as a failed draw stop write, with the SQLite code after the
    // fixed text.
    return drawStopFailure(code);
}

BoxSpec confirm(const std::string& text)
{
    return {"提醒 :", text, okCancel, true};
}
BoxSpec notice(const std::string& text)
{
    return {"提醒 :", text, ok, true};
}
BoxSpec warning(const std::string& text)
{
    return {"告警 :", text, close, true};
}
BoxSpec warningNo(const std::string& text)
{
    return {"告警 :NO", text, close, false};
}
BoxSpec rangeWarning(const std::string& text)
{
    return {"告警 ！", text, close, false};
}
BoxSpec prizeWon(const std::string& text)
{
    return {"恭喜您 :", text, ok, false};
}
BoxSpec nothingWon(const std::string& text)
{
    return {"提示 :", text, ok, false};
}
BoxSpec exportDone(const std::string& text)
{
    return {"提醒 :YES", text, close, false};
}
BoxSpec exportFailed(const std::string& text)
{
    return {"提醒 :NO", text, close, false};
}

} // namespace boxes

int showBox(Program& program, const BoxSpec& box, QWidget* owner)
{
    // Without a message box service nothing is shown and 0 comes back, the same as no button
    // chosen, so a confirm box then counts as declined.
    if (!program.services.messageBox)
        return 0;
    MessageBoxRequest request;
    request.title = box.title;
    request.text = box.text;
    request.captions = box.captions;
    request.owner = owner;
    // Only specs with the pictures flag carry the icon and body picture; the others leave those
    // request fields at their defaults.
    if (box.pictures) {
        request.frameIcon = program.iconBytes;
        request.bodyPicture = program.bodyPicture;
    }
    return program.services.messageBox->show(request);
}

namespace
{

// Standard, ParticipantSave, CancelWin and RedeemWin reach the default and share the general
// success box; DrawStop gets none.
std::optional<BoxSpec> successBox(WriteBoxes variant)
{
    switch (variant) {
    case WriteBoxes::Batch:
        return boxes::batchSuccess();
    case WriteBoxes::Import:
        return boxes::importSuccess();
    case WriteBoxes::DrawStop:
        return std::nullopt;
    default:
        return boxes::success();
    }
}

// Standard leaves the switch for the general failure box with code and message; the CancelWin and
// RedeemWin boxes show neither.
BoxSpec failureBox(WriteBoxes variant, const WriteResult& result)
{
    switch (variant) {
    case WriteBoxes::ParticipantSave:
        return boxes::participantSaveFailure(result.errorCode, result.errorMessage);
    case WriteBoxes::CancelWin:
        return boxes::cancelFailure();
    case WriteBoxes::RedeemWin:
        return boxes::redeemFailure();
    case WriteBoxes::Batch:
        return boxes::batchFailure(result.errorCode);
    case WriteBoxes::Import:
        return boxes::importFailure(result.errorCode);
    case WriteBoxes::DrawStop:
        return boxes::drawStopFailure(result.errorCode);
    case WriteBoxes::Standard:
        break;
    }
    return boxes::failure(result.errorCode, result.errorMessage);
}

} // namespace

bool writeWithBoxes(Program& program, const std::string& sql, WriteBoxes variant, QWidget* owner)
{
    // The write is made before any box is built; its ok flag becomes the return value.
    return showWriteBoxes(program, writeChange(program.db, sql), variant, owner);
}

bool showReadFailure(Program& program, const ReadResult& read, QWidget* owner)
{
    // A read that did not fail shows nothing and returns false, so the caller can go on with its
    // rows.
    if (!read.failed())
        return false;
    showBox(program, boxes::readFailure(read.failureCode), owner);
    return true;
}

bool showWriteBoxes(Program& program, const WriteResult& result, WriteBoxes variant, QWidget* owner)
{
    if (result.ok) {
        // DrawStop shows no box here yet still returns true.
        if (const auto box = successBox(variant))
            showBox(program, *box, owner);
        return true;
    }
    showBox(program, failureBox(variant, result), owner);
    return false;
}

} // namespace sortivo
