/*
 * Tests the two ways of adding many participants at once: runParticipantBatch, which stores a run
 * of codes between a start and an end code, and runRosterImport, which reads a GBK roster file of
 * one name per line and numbers the names with five-digit codes. They are run directly or through
 * the form's 批量增加 and 导入 buttons. The table-driven cases clear choujiang_lb and the fake message
 * box's record before each run, then check the one box shown and the rows stored. A refusal or a
 * code already stored must leave the table as it was and no override cursor behind.
 */
#include "ParticipantFormFixture.h"

#include "common/Texts.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "records/ParticipantBatch.h"

#include <QApplication>
#include <QTemporaryDir>
#include <optional>

namespace sortivo::test
{
namespace
{

using Names = std::optional<std::vector<std::string>>;

// The batch and the import both show this text, titled "告警 :NO", when a row would repeat a stored
// code.
const char* const duplicateText = "失败,请检查是否有重复兑奖代码!19";

// Adds a temporary folder for roster files and a box check for the batch and import boxes: one 关闭
// button and no body picture.
class ParticipantBatchTest : public ParticipantFormFixture
{
protected:
    // A roster file in the test's folder; the text is written as GBK unless raw.
    std::string rosterFile(const std::string& text, bool raw = false)
    {
        // The counter names each file anew, so several rosters in one test never overwrite each
        // other: the first call writes roster1.txt.
        const std::string path = files.path().toStdString() + "/roster" + std::to_string(++fileCount) + ".txt";
        // With raw the bytes are written unchanged, so a case can hold bytes that are not valid
        // GBK; otherwise the text goes through toGbk.
        EXPECT_TRUE(writeFile(path, raw ? QByteArray::fromStdString(text) : toGbk(text)));
        return path;
    }
    // folder.query returns text, so the count is parsed with stoi.
    int participantCount() { return std::stoi(folder.query("select count(*) from choujiang_lb")); }
    // Only the last box is checked. A failed ASSERT here returns from this helper alone, and the
    // calling test goes on.
    void expectBox(const std::string& title, const std::string& text)
    {
        ASSERT_GT(boxCount(), 0);
        EXPECT_EQ(lastBox().title, title);
        EXPECT_EQ(lastBox().text, text);
        EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
        EXPECT_TRUE(lastBox().bodyPicture.isEmpty());
    }

    QTemporaryDir files;
    int fileCount = 0;
};

// Both codes are trimmed and the end is padded to the start's length. A refusal shows a warning
// and writes no row.
TEST_F(ParticipantBatchTest, ARunOfCodesIsPaddedToTheStartCodeOrRefusedWithoutWriting)
{
    struct Case {
        std::string start, end;
        std::string refusal; // empty: generated
        int count;
        std::string first, last;
    };
    const std::string tooLong = "兑奖代码只能是18位以内的数字！";
    const std::string shorter = "开始兑奖代码长度不能小于结束兑奖代码长度！";
    // Worked cases: "0001" to "100" pads the end to "0100" and stores 100 rows. "1" to "100" is
    // refused because the start is shorter. "甲01" is 4 GBK bytes against 5, so lengths are
    // compared in GBK bytes. 16777217 is 2^24 + 1, and its four codes must come out distinct. 18
    // digits pass and 19 are refused. "0000000" to "1000000" would be 1,000,001 codes, one past
    // the limit.
    const Case cases[] = {
        {"0001", "0100", "", 100, "0001", "0100"},
        {"1000", "1000", "", 1, "1000", "1000"},
        {"0001", "100", "", 100, "0001", "0100"},
        {" 098 ", "　100　", "", 3, "098", "100"}, // blanks and full-width spaces trimmed
        {"16777217", "16777220", "", 4, "16777217", "16777220"},
        {"000000000000000001", "000000000000000002", "", 2, "000000000000000001", "000000000000000002"},
        {"10", "09", "开始兑奖代码不能大于结束兑奖代码！", 0, "", ""},
        {"1", "100", shorter, 0, "", ""},
        {"甲01", "10000", shorter, 0, "", ""}, // 4 GBK bytes against 5
        {"A001", "A010", tooLong, 0, "", ""},
        {"", "", tooLong, 0, "", ""},
        {"0000000000000000001", "0000000000000000002", tooLong, 0, "", ""},
        {"0000000", "1000000", "一次最多生成1000000个兑奖代码！", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + " to " + c.end);
        // Cleared for each case, so the count and the first and last codes reflect this run alone.
        folder.execSql("delete from choujiang_lb");
        fakes.messageBox.shown.clear();
        const bool stored = runParticipantBatch(program, c.start, c.end, nullptr);
        EXPECT_EQ(stored, c.refusal.empty());
        // Success and refusal each show exactly one box.
        ASSERT_EQ(boxCount(), 1);
        if (!c.refusal.empty()) {
            expectBox("告警 ！", c.refusal);
            EXPECT_EQ(participantCount(), 0);
            continue;
        }
        expectBox("OK ！", "生成成功！");
        EXPECT_EQ(participantCount(), c.count);
        // A generated row's name is its code.
        EXPECT_EQ(folder.query("select 名称,兑奖代号 from choujiang_lb order by id limit 1"), c.first + "," + c.first);
        EXPECT_EQ(folder.query("select 兑奖代号 from choujiang_lb order by id desc limit 1"), c.last);
        // The four columns are joined and compared with '0000', so a generated row never carries a
        // reservation, rounds or state.
        EXPECT_EQ(folder.query("select count(*) from choujiang_lb where 必中待定||必中轮数||状态||轮数 <> '0000'"),
                  "0");
    }
    // Checked after every case has run, refusals included.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// In batch mode the name box holds the start code and the code box the end. The box is owned by
// the form, and the name box keeps its text afterwards.
TEST_F(ParticipantBatchTest, TheFormsBatchButtonGeneratesFromItsTwoBoxes)
{
    openToAdd();
    setBatchMode(true);
    type("编辑框_名称", "0001");
    type("编辑框_兑奖代号", "0100");
    click("超级按钮_批量增加");
    expectBox("OK ！", "生成成功！");
    EXPECT_EQ(lastBox().owner, form.get());
    EXPECT_EQ(participantCount(), 100);
    EXPECT_EQ(text("编辑框_名称"), "0001");
}

TEST_F(ParticipantBatchTest, RowsAreStoredInTheOrderOfTheirCodes)
{
    // participants() lists each row as name, code and four columns, with rows joined by '|'.
    ASSERT_TRUE(runParticipantBatch(program, "0098", "0102", nullptr));
    EXPECT_EQ(participants(), "0098,0098,0,0,0,0|0099,0099,0,0,0,0|0100,0100,0,0,0,0|0101,0101,0,0,0,0|"
                              "0102,0102,0,0,0,0");
}

// Whether the stored code falls inside the run or on its last row, none of the run's rows remain.
// The query returns the one stored row alone.
TEST_F(ParticipantBatchTest, ARunOverlappingAStoredCodeIsRolledBackWhole)
{
    for (const char* stored : {"0050", "0100"}) { // amid the run, and its very last row
        SCOPED_TRACE(stored);
        folder.execSql(
            std::string("delete from choujiang_lb; insert into choujiang_lb(名称,兑奖代号) values ('已有','") + stored +
            "')");
        EXPECT_FALSE(runParticipantBatch(program, "0001", "0100", nullptr));
        expectBox("告警 :NO", duplicateText);
        EXPECT_EQ(folder.query("select 兑奖代号 from choujiang_lb"), stored);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ParticipantBatchTest, ImportCodesArePaddedToFiveDigits)
{
    // Codes are padded with zeros to five digits. A six-digit number such as 100000 is kept whole.
    const std::pair<int, const char*> cases[] = {{1, "00001"},     {9, "00009"},     {10, "00010"},
                                                 {12345, "12345"}, {99999, "99999"}, {100000, "100000"}};
    for (const auto& [line, code] : cases)
        EXPECT_EQ(importCode(line), code) << line;
}

// The names of a roster file, or nullopt for an invalid one.
Names rosterNames(const QByteArray& bytes)
{
    // nullopt marks a roster that cannot be decoded or breaks a line rule.
    const std::optional<Roster> roster = readRoster(bytes);
    if (!roster)
        return std::nullopt;
    std::vector<std::string> names;
    // The names walked line by line must match the count readRoster reports.
    RosterLines lines(roster->text);
    for (std::string_view line; lines.next(line);)
        names.emplace_back(line);
    EXPECT_EQ(int(names.size()), roster->names);
    return names;
}

// One trailing CRLF is allowed. An empty line at the start, in the middle, or a second one at the
// end makes the roster invalid. A lone CR ends no line, and a NUL ends the text: "a\r\nb\0c\r\nd"
// gives a and b. An empty file is valid but holds no names.
TEST_F(ParticipantBatchTest, ARosterHasOneNamePerLineAndNoEmptyLine)
{
    const std::vector<std::string> three{"张三", "O'Brien", "李四"};
    std::string longest;
    // The longest name allowed: maxNameCharacters characters, each one two bytes in GBK.
    for (int i = 0; i < maxNameCharacters; ++i)
        longest += "张";
    const std::pair<std::string, Names> cases[] = {
        {"张三\r\nO'Brien\r\n李四", three},
        {"张三\r\nO'Brien\r\n李四\r\n", three},
        {"张三\nO'Brien\n李四\n", three}, // LF line ends, as saved on Linux
        {"  \r\n b ", std::vector<std::string>{"  ", " b "}},
        {"a\r", std::vector<std::string>{"a\r"}}, // a CR not followed by LF ends no line
        {std::string("a\r\nb\0c\r\nd", 9), std::vector<std::string>{"a", "b"}},
        {std::string("\0a", 2), std::vector<std::string>{}},
        {"", std::vector<std::string>{}},
        {longest + "\r\nb", std::vector<std::string>{longest, "b"}},
        {"a\r\nb\r\n\r\n", std::nullopt},
        {"a\r\n\r\nb", std::nullopt},
        {"\r\na", std::nullopt},
        {"a\r\n" + longest + "张", std::nullopt}, // one character more than a name may have
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(rosterNames(toGbk(text)), names) << text;
    // Given as raw bytes, since toGbk would not produce them.
    const std::pair<const char*, const char*> undecodable[] = {
        {"a\r\n\xFF", "a byte that is not GBK"},
        {"a\r\n\xD5", "a double-byte character cut off at the end"},
        {"a\r\n\x81\x30", "a four-byte character cut off at the end"},
    };
    for (const auto& [bytes, what] : undecodable)
        EXPECT_EQ(rosterNames(QByteArray(bytes)), std::nullopt) << what;
}

// The file dialog is asked once, from the desktop folder. Names are numbered from 00001 in file
// order.
TEST_F(ParticipantBatchTest, AGbkRosterIsImportedOnceWithCodesFromOne)
{
    const std::string path = rosterFile("张三\r\nO'Brien\r\n李四\r\n");
    openToAdd();
    setBatchMode(true);
    fakes.fileDialog.setNextFileName(path);
    click("超级按钮_导入");

    ASSERT_EQ(fakes.fileDialog.asked.size(), 1u);
    EXPECT_EQ(fakes.fileDialog.asked[0].type, 0);
    EXPECT_EQ(fakes.fileDialog.asked[0].title, "人员增加载入文件。。");
    EXPECT_EQ(fakes.fileDialog.asked[0].filter, "文本文件(txt)|*.txt");
    EXPECT_EQ(fakes.fileDialog.asked[0].initialFolder, fakes.desktop.folder);
    expectBox("OK ！", "导入成功！");
    EXPECT_EQ(lastBox().owner, form.get());
    EXPECT_EQ(participants(), "张三,00001,0,0,0,0|O'Brien,00002,0,0,0,0|李四,00003,0,0,0,0");

    // Numbering starts again at 00001, which is taken now.
    fakes.fileDialog.setNextFileName(rosterFile("王五"));
    click("超级按钮_导入");
    expectBox("告警 :NO", duplicateText);
    EXPECT_EQ(participantCount(), 3);
}

// A dialog the operator cancels shows no box. A line of 1 << 20 'x', far past the name limit, is a
// format error. An empty file has no names. A path that does not exist cannot be read.
TEST_F(ParticipantBatchTest, AnImportThatCannotBeStoredWritesNothing)
{
    struct Case {
        std::string file; // empty: the operator cancels the dialog
        std::string text; // the box shown; empty: none
    };
    const Case cases[] = {
        {"", ""},
        {rosterFile("张三\r\n\r\n李四"), "失败,请检查是否有格式错误"},
        {rosterFile("a\r\n\xFF", true), "失败,请检查是否有格式错误"},
        {rosterFile("张三\r\n李四\r\n\xD5", true), "失败,请检查是否有格式错误"},
        {rosterFile("张三\r\n" + std::string(1 << 20, 'x')), "失败,请检查是否有格式错误"},
        {rosterFile(""), "失败,文件中没有可导入的名字"},
        {files.path().toStdString() + "/missing.txt", "失败,无法读取文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.execSql("delete from choujiang_lb");
        fakes.messageBox.shown.clear();
        fakes.fileDialog.setNextFileName(c.file);
        const bool stored = runRosterImport(program, "人员增加", nullptr);
        if (c.text.empty())
            EXPECT_EQ(boxCount(), 0);
        else
            expectBox("告警 :NO", c.text);
        EXPECT_FALSE(stored);
        EXPECT_EQ(participantCount(), 0);
    }
}

// The most names one import takes, as the batch's most codes: a million. A stored 00001 makes a roster that
// passes the limit fail at its first row, so no million rows are written either way.
TEST_F(ParticipantBatchTest, AnImportTakesAMillionNamesAndRefusesOneMoreBeforeWriting)
{
    // The stored 00001 makes a roster within the limit fail at its first row.
    folder.execSql("insert into choujiang_lb(名称,兑奖代号) values ('已有','00001')");
    std::string million;
    // A million lines of "a\r\n", three bytes each.
    million.reserve(3000000);
    for (int i = 0; i < 1000000; ++i)
        million += "a\r\n";
    // The trailing CRLF ends the millionth line, so the first text holds exactly 1,000,000 names.
    // The "b" makes 1,000,001, refused before any write.
    const std::pair<std::string, const char*> cases[] = {
        {million, duplicateText},
        {million + "b", "失败,一次最多导入1000000人"},
    };
    for (const auto& [text, box] : cases) {
        SCOPED_TRACE(box);
        fakes.fileDialog.setNextFileName(rosterFile(text, true));
        EXPECT_FALSE(runRosterImport(program, "人员增加", nullptr));
        expectBox("告警 :NO", box);
        EXPECT_EQ(participantCount(), 1);
    }
}

} // namespace
} // namespace sortivo::test
