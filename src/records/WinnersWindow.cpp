/*
 * The winners window reads rows of the winners table into a paged list and switches between the
 * unredeemed query, the redeemed query and a search by code. showWinners is the one path that
 * changes the list. It reads the label from config row 3 and the first page, and only when both
 * reads succeed does it store the query in winnersPaging, set the frame title that mode() reads
 * back, rebuild the columns and write the count and the rows. Later slices arrive through the
 * scroll callback that buildWinnersColumns installs. m_listRead and m_readFailure record whether
 * any read has succeeded yet, for refusedUnreadList.
 */
#include "records/WinnersWindow.h"

#include "common/DataAccess.h"
#include "common/PagedList.h"
#include "common/Program.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "decor/WindowDecor.h"
#include "platform/Keys.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/WinnerCells.h"

#include <vector>

namespace sortivo
{

// mode() compares these texts with the frame title, so the count label and the search condition
// follow only a title set to one of them.
const char* const WinnersWindow::unredeemedMode = "未兑奖列表";
const char* const WinnersWindow::redeemedMode = "已兑奖列表";
// Both queries filter on the redemption state, '0' or '1'; searchWinners rebuilds the same
// condition with a code filter added.
const char* const WinnersWindow::unredeemedQuery = "select * from 中奖列表 where 兑奖状态='0'";
const char* const WinnersWindow::redeemedQuery = "select * from 中奖列表 where 兑奖状态='1'";

namespace
{

// The title and width of one list column; winnerColumns is in column order, so list column n takes
// entry n - 1.
struct ColumnDesign {
    const char* title;
    int width;
};

const ColumnDesign winnerColumns[] = {
    {"id", 40},    {"用户名称", 130}, {"兑奖代号", 80},  {"奖项", 70}, {"抽奖方式", 58}, {"抽奖编号", 110},
    {"奖品", 110}, {"轮数", 40},      {"抽奖时间", 110}, {"状态", 40}, {"兑奖状态", 55}, {"兑奖时间", 110},
};

// The level's names and prize set apart in red, the rounds centred.
constexpr quint32 styledColour = 255;

} // namespace

WinnersWindow::WinnersWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    placeWindow(this, "WinnersWindow", 763, 516);
    setWindowTitle("奖品与抽奖人员名单设置");
    createControls();

    m_search->setInputFilter(inputfilter::Blank);
    // The first load takes its query from the paging state, so the query is set before
    // loadWinnersList runs; the title comes from the frame, which starts as unredeemedMode.
    m_program.winnersPaging.currentQuery = unredeemedQuery;
    // The columns stand even when the first page cannot be read, and no earlier total pages into them.
    m_program.winnersPaging.total = 0;
    buildWinnersColumns();
    loadWinnersList();
    focusFirstEditBox(this);
}

void WinnersWindow::createControls()
{
    // The frame's title is the window's mode: it starts as unredeemedMode and only showWinners
    // changes it.
    m_frame = addManagementFrame(this, m_program, unredeemedMode);

    auto* unredeemed = placeControl<SuperbuttonEx>(this, "超级按钮EX3", 17, 104, 107, 32, unredeemedMode);
    auto* redeemed = placeControl<SuperbuttonEx>(this, "超级按钮EX4", 126, 104, 107, 32, redeemedMode);
    placeControl<LabelEx>(this, "标签EX5", 345, 104, 67, 32)->setText("中奖代号：");
    m_search = placeControl<EditboxEx>(this, "编辑框_中奖列表搜索", 413, 104, 126, 32);
    auto* search = placeControl<SuperbuttonEx>(this, "超级按钮_中奖列表搜索", 541, 104, 78, 32, "查询");
    m_count = placeControl<LabelEx>(this, "标签_数量", 628, 104, 121, 32);

    auto* redeem = placeControl<SuperbuttonEx>(this, "超级按钮_用户兑奖", 628, 141, 121, 34, "  用户兑奖");
    auto* toggle = placeControl<SuperbuttonEx>(this, "超级按钮_禁用及启用", 628, 181, 121, 34, "禁用及启用");
    // Designed in, wired to nothing: it takes no focus.
    placeControl<SuperbuttonEx>(this, "超级按钮_1", 628, 221, 121, 34, "禁用及启用")->setFocusPolicy(Qt::NoFocus);
    auto* exportCsv = placeControl<SuperbuttonEx>(this, "超级按钮_导出CSV文件", 628, 261, 121, 34, "导出CSV文件");
    auto* clear = placeControl<SuperbuttonEx>(this, "超级按钮_清空所有数据", 628, 302, 121, 34, "清空所有数据");

    m_list = placeControl<SuperlistboxEx>(this, "超级列表框EX1", 15, 141, 603, 348);
    addExitButton(this);
    addQrAndFooter(this, "Sortivo 现场抽奖系统　中奖名单可按兑奖代号查询并导出为 CSV 文件");

    connect(unredeemed, &SuperbuttonEx::clicked, this, &WinnersWindow::showUnredeemed);
    connect(redeemed, &SuperbuttonEx::clicked, this, &WinnersWindow::showRedeemed);
    connect(search, &SuperbuttonEx::clicked, this, &WinnersWindow::searchWinners);
    connect(m_search, &EditboxEx::keyEvent, this, &WinnersWindow::searchKeyEvent);
    connect(m_search, &EditboxEx::doubleClicked, this, &WinnersWindow::emptySearchBox);
    connect(redeem, &SuperbuttonEx::clicked, this, &WinnersWindow::redeemWinner);
    connect(toggle, &SuperbuttonEx::clicked, this, &WinnersWindow::toggleWinnerCancelled);
    connect(exportCsv, &SuperbuttonEx::clicked, this, &WinnersWindow::exportWinnersCsv);
    connect(clear, &SuperbuttonEx::clicked, this, &WinnersWindow::clearWinners);
    connect(m_list, &SuperlistboxEx::keyEvent, this, &WinnersWindow::listKeyEvent);
    connect(m_list, &SuperlistboxEx::doubleClicked, this, &WinnersWindow::listDoubleClicked);
}

std::string WinnersWindow::mode() const
{
    // The mode is not stored apart from the title, so it changes only when showWinners sets a new
    // title after a successful read.
    return m_frame->title().toStdString();
}

// Once showWinners has succeeded, m_listRead stays true even when later reads fail; it is set
// there and never cleared here.
bool WinnersWindow::refusedUnreadList()
{
    if (m_listRead)
        return false;
    showBox(m_program, boxes::readFailure(m_readFailure), this);
    return true;
}

void WinnersWindow::showUnredeemed()
{
    showWinners(unredeemedQuery, unredeemedMode);
}

void WinnersWindow::showRedeemed()
{
    showWinners(redeemedQuery, redeemedMode);
}

void WinnersWindow::buildWinnersColumns()
{
    // The header is rebuilt on every call: column 0 goes, then the twelve designed columns are
    // inserted at width 40 and resized by their number, counting from 1.
    m_list->removeColumn(0);
    for (const ColumnDesign& column : winnerColumns)
        m_list->insertColumn(40, QString::fromUtf8(column.title));
    // Columns 1 and 10 are not resized: their designed width equals the inserted 40.
    for (int column : {2, 3, 5, 6, 9, 11, 12})
        m_list->setColumnWidth(column, winnerColumns[column - 1].width);
    // Columns 4 and 7 are drawn in styledColour and column 8 with colour 0; column 7, for example,
    // takes winnerColumns[6] and its width of 110.
    for (int column : {4, 7, 8}) {
        const ColumnDesign& design = winnerColumns[column - 1];
        m_list->setColumnWidth(column, design.width);
        m_list->setColumnAttributes(column, QString::fromUtf8(design.title), 1, 1, column == 8 ? 0 : styledColour);
    }
    // The callback is installed again on each rebuild, and it pages through winnersPaging, so it
    // follows whatever query showWinners stored last.
    m_list->setScrollCallback([this](int position) { loadMoreWinners(position); });
    m_list->repaint();
}

bool WinnersWindow::loadWinnersList()
{
    // This repeats the current query and mode, so after a search it runs the search again instead
    // of returning to the plain list.
    return showWinners(m_program.winnersPaging.currentQuery, m_frame->title().toStdString());
}

bool WinnersWindow::showWinners(const std::string& query, const std::string& title)
{
    // Everything is read before the window changes: a read that fails (a lock held by another program)
    // keeps the mode, the rows, the count and the paging that the list shows.
    const auto failed = [this](const ReadResult& read) {
        if (read.failed())
            m_readFailure = read.failureCode;
        return showReadFailure(m_program, read, this);
    };
    std::string noPrizeLabel;
    const ReadResult config =
        readRows(m_program, "select * from config where id=3", [&noPrizeLabel](const SqliteDataset& row, int number) {
            // Only the first row of the id 3 query supplies the label; when there is no such row,
            // the label stays empty.
            if (number == 1)
                noPrizeLabel = row.ReadText("name");
        });
    if (failed(config))
        return false;
    std::vector<RowCells> firstPage;
    // At most pageSize rows go into firstPage, and read.rows is used below as both the shown count
    // and the paging total.
    const ReadResult read = readListRows(
        m_program, query, [&noPrizeLabel](const SqliteDataset& record) { return winnerCells(record, noPrizeLabel); },
        firstPage, pageSize);
    if (failed(read))
        return false;
    // Nothing below can fail: the query, the title, the label and the rows are all replaced
    // together.
    m_listRead = true;

    PagingState& paging = m_program.winnersPaging;
    paging.currentQuery = query;
    m_frame->setTitle(QString::fromStdString(title));
    m_noPrizeLabel = noPrizeLabel;
    // Emptying the list reports scroll position 0; with the old total still standing that could read a
    // slice into the list just before the new first page is written.
    paging.total = 0;
    buildWinnersColumns();
    m_list->removeAllRows();

    // The label's wording uses mode(), which already returns the title set above.
    const std::string count = toText(read.rows);
    m_count->setText(
        QString::fromStdString(mode() == unredeemedMode ? "当前 " + count + " 人未兑奖" : "已兑奖 " + count + " 人"));
    paging.total = read.rows;
    // This is the first page only; the rows after it come from loadMoreWinners as the list scrolls
    // toward its end.
    appendRows(*m_list, firstPage);
    m_list->repaint();
    return true;
}

void WinnersWindow::loadMoreWinners(int scrollPosition)
{
    // m_noPrizeLabel comes from the last successful showWinners, so every slice uses the same
    // label as its first page.
    loadMoreRows(m_program, m_program.winnersPaging, *m_list, scrollPosition,
                 [this](const SqliteDataset& record) { return winnerCells(record, m_noPrizeLabel); });
}

bool WinnersWindow::searchWinners()
{
    // Any mode other than redeemedMode searches the unredeemed rows.
    const std::string condition = mode() == redeemedMode ? "兑奖状态='1'" : "兑奖状态='0'";
    // Spaces are removed from the typed code, and the rest goes through sqlQuote into the LIKE
    // pattern. An empty box gives '%%', which matches every row of the mode whose code is not
    // null.
    const std::string text = removeAllSpaces(m_search->text().toStdString());
    // The search becomes the current query under the unchanged mode title, so paging, reloads and
    // the export all follow the search.
    return showWinners("select * from 中奖列表 where " + condition + " and 兑奖代号 like'%" + sqlQuote(text) + "%'",
                       mode());
}

void WinnersWindow::searchKeyEvent(int virtualKey, int downUp)
{
    // A search starts only on Return with downUp 0; every other key and downUp value is ignored.
    if (virtualKey != vk::Return || downUp != 0)
        return;
    // Only a successful search selects the first row; a failed read leaves the selection as it
    // was.
    if (searchWinners())
        m_list->setSelection(1);
}

void WinnersWindow::emptySearchBox()
{
    m_search->setText(QString());
}

} // namespace sortivo
