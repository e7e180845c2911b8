#include "records/ParticipantBatch.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/SqlText.h"
#include "common/Texts.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/WindowOps.h"

#include <algorithm>

namespace sortivo
{

namespace
{

// Codes are whole numbers held exactly in 64 bits: 18 digits always fit.
constexpr std::size_t maxCodeDigits = 18;

bool isCodeNumber(const std::string& text)
{
    return !text.empty() && text.size() <= maxCodeDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string joinStatements(const std::vector<std::string>& statements)
{
    std::string sql;
    for (const std::string& statement : statements) {
        if (!sql.empty())
            sql += ';';
        sql += statement;
    }
    return sql;
}

} // namespace

std::string participantInsert(const std::string& name, const std::string& code)
{
    return "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values ('" + sqlQuote(name) + "','" +
           sqlQuote(code) + "','0','0','0','0')";
}

BatchPlan planBatch(const std::string& startText, const std::string& endText)
{
    const std::string start = trimSpaces(startText);
    const std::string end = trimSpaces(endText);
    // Byte lengths: the start code pads every number to its own width, so it may not be the shorter one.
    if (textLength(start) < textLength(end))
        return {{}, boxes::rangeWarning("开始兑奖代码长度不能小于结束兑奖代码长度！")};
    // Read as numbers from their leading characters, "A001" would give a run from 0 and codes outside the
    // typed range; digits only keep every code inside it.
    if (!isCodeNumber(start) || !isCodeNumber(end))
        return {{}, boxes::rangeWarning("兑奖代码只能是18位以内的数字！")};
    const long long first = std::stoll(start);
    const long long last = std::stoll(end);
    if (first > last)
        return {{}, boxes::rangeWarning("开始兑奖代码不能大于结束兑奖代码！")};
    if (last - first >= maxRunRows)
        return {{}, boxes::rangeWarning("一次最多生成" + toText(maxRunRows) + "个兑奖代码！")};

    BatchPlan plan;
    plan.codes.reserve(std::size_t(last - first + 1));
    const int width = textLength(start);
    for (long long number = first; number <= last; ++number) {
        const std::string digits = toText(number);
        plan.codes.push_back(leftText(start, width - textLength(digits)) + digits);
    }
    return plan;
}

std::string importCode(int line)
{
    const std::string number = toText(line);
    const int padding = 5 - int(number.size());
    return padding > 0 ? std::string("00001").substr(0, std::size_t(padding)) + number : number;
}

std::optional<std::vector<std::string>> rosterNames(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    const QByteArray text = zero >= 0 ? bytes.left(zero) : bytes;
    bool decoded = true;
    const std::string utf8 = fromGbk(text, &decoded);
    if (!decoded)
        return std::nullopt;

    // CR LF is the roster's line end; a bare LF (a file saved on Linux) ends a line as well.
    std::vector<std::string> names = splitText(utf8, "\n");
    const bool endsWithLineEnd = !utf8.empty() && utf8.back() == '\n';
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string& name = names[i];
        const bool endedByLf = i + 1 < names.size() || endsWithLineEnd;
        if (endedByLf && !name.empty() && name.back() == '\r')
            name.pop_back();
        if (name.empty())
            return std::nullopt;
    }
    return names;
}

bool runParticipantBatch(Program& program, const std::string& startText, const std::string& endText, QWidget* owner)
{
    const BatchPlan plan = planBatch(startText, endText);
    if (plan.refusal) {
        showBox(program, *plan.refusal, owner);
        return false;
    }
    showWaitCursor();
    std::vector<std::string> statements;
    statements.reserve(plan.codes.size());
    for (const std::string& code : plan.codes)
        statements.push_back(participantInsert(code, code));
    const WriteResult result = writeChange(program.db, joinStatements(statements));
    // The cursor goes back before the box, so the operator does not answer it under an hourglass.
    restoreCursor();
    showBox(program, result.ok ? boxes::batchSuccess() : boxes::batchFailure(result.errorCode), owner);
    return result.ok;
}

bool runRosterImport(Program& program, const std::string& frameTitle, QWidget* owner)
{
    CommonDlg dialog;
    dialog.type = 0;
    dialog.title = frameTitle + "载入文件。。";
    dialog.initialFolder = program.services.desktop->desktopFolder();
    dialog.filter = "文本文件(txt)|*.txt";
    if (!program.services.fileDialog->open(dialog, owner))
        return false;

    const std::optional<QByteArray> bytes = tryReadFile(dialog.fileName);
    if (!bytes) {
        showBox(program, boxes::warningNo("失败,无法读取文件"), owner);
        return false;
    }
    const std::optional<std::vector<std::string>> names = rosterNames(*bytes);
    if (!names) {
        showBox(program, boxes::warningNo("失败,请检查是否有格式错误"), owner);
        return false;
    }
    if (names->empty()) {
        showBox(program, boxes::warningNo("失败,文件中没有可导入的名字"), owner);
        return false;
    }
    if (names->size() > std::size_t(maxRunRows)) {
        showBox(program, boxes::warningNo("失败,一次最多导入" + toText(maxRunRows) + "人"), owner);
        return false;
    }

    std::vector<std::string> statements;
    statements.reserve(names->size());
    for (std::size_t i = 0; i < names->size(); ++i)
        statements.push_back(participantInsert((*names)[i], importCode(int(i) + 1)));
    return writeWithBoxes(program, joinStatements(statements), WriteBoxes::Import, owner);
}

} // namespace sortivo
