/*
 * Two bulk ways to add participants, both through writeRows with participantInsertSql. Each uses a
 * callback that fills one row per call and returns false when done. runParticipantBatch checks a
 * typed range with planBatch and inserts one participant per code, padded to the width of the
 * start code. runRosterImport reads a GBK text file, checks every line with readRoster, then
 * inserts each name with a five-digit code made from its line number. Both are limited to
 * maxRunRows rows and report through showWriteBoxes.
 */
#include "records/ParticipantBatch.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/Texts.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/WindowOps.h"

namespace sortivo
{

namespace
{

// Codes are whole numbers held exactly in 64 bits: 18 digits always fit.
constexpr std::size_t maxCodeDigits = 18;

bool isCodeNumber(const std::string& text)
{
    return text.size() <= maxCodeDigits && isWholeNumberText(text);
}

BatchPlan refused(const std::string& text)
{
    BatchPlan plan;
    plan.refusal = boxes::rangeWarning(text);
    return plan;
}

} // namespace

std::string BatchPlan::code(long long number) const
{
    // The start code is digits only, so its bytes are its characters and its GBK length.
    const std::string digits = toText(number);
    // Padding is taken from the front of the start code: start "000100" and number 105 give "000"
    // + "105" = "000105". A number already as wide as the start, such as 1005 for start "1000", is
    // used as it is.
    return digits.size() < start.size() ? start.substr(0, start.size() - digits.size()) + digits : digits;
}

BatchPlan planBatch(const std::string& startText, const std::string& endText)
{
    const std::string start = trimSpaces(startText);
    const std::string end = trimSpaces(endText);
    // Byte lengths: the start code pads every number to its own width, so it may not be the shorter one.
    if (textLength(start) < textLength(end))
        return refused("开始兑奖代码长度不能小于结束兑奖代码长度！");
    // Read as numbers from their leading characters, "A001" would give a run from 0 and codes outside the
    // typed range; digits only keep every code inside it.
    if (!isCodeNumber(start) || !isCodeNumber(end))
        return refused("兑奖代码只能是18位以内的数字！");
    const long long first = std::stoll(start);
    const long long last = std::stoll(end);
    if (first > last)
        return refused("开始兑奖代码不能大于结束兑奖代码！");
    // The run holds last - first + 1 codes, so a run of exactly maxRunRows is still allowed.
    if (last - first >= maxRunRows)
        return refused("一次最多生成" + toText(maxRunRows) + "个兑奖代码！");
    return {std::nullopt, start, first, last};
}

std::string importCode(int line)
{
    const std::string number = toText(line);
    const int padding = 5 - int(number.size());
    return padding > 0 ? std::string("00001").substr(0, std::size_t(padding)) + number : number;
}

bool RosterLines::next(std::string_view& line)
{
    if (m_rest.empty())
        return false;
    // Splits on '\n' and drops one '\r' before it; a last line with no newline is returned whole,
    // so "a\r\nb" gives "a" and then "b".
    const std::size_t end = m_rest.find('\n');
    if (end == std::string_view::npos) {
        line = m_rest;
        m_rest = {};
        return true;
    }
    line = m_rest.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // After "a\n" the rest is empty and the next call returns false, so a single final newline
    // adds no empty line.
    m_rest.remove_prefix(end + 1);
    return true;
}

std::optional<Roster> readRoster(const QByteArray& bytes)
{
    // Only the bytes before the first NUL are decoded.
    const qsizetype zero = bytes.indexOf('\0');
    bool decoded = true;
    Roster roster{fromGbk(zero >= 0 ? bytes.left(zero) : bytes, &decoded), 0};
    if (!decoded)
        return std::nullopt;
    RosterLines lines(roster.text);
    for (std::string_view line; lines.next(line); ++roster.names) {
        // One empty line anywhere rejects the whole file, including a blank line after the last
        // name, as in "a\n\n".
        if (line.empty() || nameTooLong(line))
            return std::nullopt;
    }
    return roster;
}

bool runParticipantBatch(Program& program, const std::string& startText, const std::string& endText, QWidget* owner)
{
    const BatchPlan plan = planBatch(startText, endText);
    if (plan.refusal) {
        showBox(program, *plan.refusal, owner);
        return false;
    }
    showWaitCursor();
    long long number = plan.first;
    // writeRows calls this until it returns false, so number runs from first to last inclusive,
    // and both inserted values are the code.
    const WriteResult result = writeRows(program.db, participantInsertSql, [&](std::vector<std::string>& values) {
        if (number > plan.last)
            return false;
        const std::string code = plan.code(number++);
        values.assign(2, code);
        return true;
    });
    // The cursor goes back before the box, so the operator does not answer it under an hourglass.
    restoreCursor();
    return showWriteBoxes(program, result, WriteBoxes::Batch, owner);
}

bool runRosterImport(Program& program, const std::string& frameTitle, QWidget* owner)
{
    CommonDlg dialog;
    dialog.type = 0;
    dialog.title = frameTitle + "载入文件。。";
    dialog.initialFolder = program.services.desktop->desktopFolder();
    dialog.filter = "文本文件(txt)|*.txt";
    // A cancelled dialog returns false without showing a box.
    if (!program.services.fileDialog->open(dialog, owner))
        return false;

    const std::optional<QByteArray> bytes = tryReadFile(dialog.fileName);
    if (!bytes) {
        showBox(program, boxes::warningNo("失败,无法读取文件"), owner);
        return false;
    }
    const std::optional<Roster> roster = readRoster(*bytes);
    if (!roster) {
        showBox(program, boxes::warningNo("失败,请检查是否有格式错误"), owner);
        return false;
    }
    if (roster->names == 0) {
        showBox(program, boxes::warningNo("失败,文件中没有可导入的名字"), owner);
        return false;
    }
    // The count is checked before any write, so an oversized file adds nobody.
    if (roster->names > maxRunRows) {
        showBox(program, boxes::warningNo("失败,一次最多导入" + toText(maxRunRows) + "人"), owner);
        return false;
    }

    // This second pass goes over text that was already checked, so every line here is non-empty.
    // The lines are views into roster->text, which lives until the function returns.
    RosterLines lines(roster->text);
    int line = 0;
    const WriteResult result = writeRows(program.db, participantInsertSql, [&](std::vector<std::string>& values) {
        std::string_view name;
        if (!lines.next(name))
            return false;
        values.resize(2);
        values[0].assign(name);
        // Line numbers start at 1, giving codes 00001, 00002 and so on.
        values[1] = importCode(++line);
        return true;
    });
    return showWriteBoxes(program, result, WriteBoxes::Import, owner);
}

} // namespace sortivo
