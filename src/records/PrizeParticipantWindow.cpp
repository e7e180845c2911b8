#include "records/PrizeParticipantWindow.h"

#include "common/DataAccess.h"
#include "common/PagedList.h"
#include "common/Program.h"
#include "common/Settings.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "decor/WindowDecor.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"

namespace sortivo
{

namespace
{

// The whole roster with the name of the level each participant is reserved for.
const std::string baseParticipantQuery = "select * from choujiang_lb a LEFT JOIN (SELECT id as 奖项id,jiangxiang as "
                                         "奖项名称 FROM jiangxiang GROUP BY id) d ON d.奖项id = a.必中待定";

constexpr int enterKey = 13;

const char* stateText(const std::string& state)
{
    return state == "1" ? "禁用" : "正常";
}

RowCells participantCells(const SqliteDataset& record)
{
    return {record.ReadText("id"),       record.ReadText("名称"),     record.ReadText("兑奖代号"),
            record.ReadText("奖项名称"), record.ReadText("必中轮数"), stateText(record.ReadText("状态")),
            record.ReadText("轮数")};
}

constexpr int probabilityColumn = 6;

RowCells prizeCells(const SqliteDataset& record)
{
    return {record.ReadText("id"),
            record.ReadText("name"),
            record.ReadText("规格"),
            record.ReadText("单位"),
            record.ReadText("数量"),
            record.ReadText("抽中概率"),
            stateText(record.ReadText("状态")),
            record.ReadText("时间"),
            record.ReadText("累计"),
            record.ReadText("商品介绍")};
}

struct Button {
    const char* name;
    int left, top, width, height;
    const char* caption;
    void (PrizeParticipantWindow::*handler)();
};

} // namespace

PrizeParticipantWindow::PrizeParticipantWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    placeWindow(this, "PrizeParticipantWindow", 763, 516);
    createControls();

    m_search->setInputFilter(inputfilter::Blank);
    // The window's own query from its opening, even when its first page cannot be read.
    m_program.participantsPaging.currentQuery = baseParticipantQuery;
    buildParticipantColumns(); // they stand even when the first page cannot be read
    loadParticipantList(baseParticipantQuery);
    focusFirstEditBox(this);
}

PrizeParticipantWindow::~PrizeParticipantWindow()
{
    // The list outlives this body (children go in QWidget's destructor) and may still report scrolls.
    m_list->setScrollCallback({});
}

void PrizeParticipantWindow::createControls()
{
    m_frame = addManagementFrame(this, m_program, participantsModeTitle);

    const Button buttons[] = {
        {"超级按钮EX3", 17, 104, 87, 32, "抽奖人员", &PrizeParticipantWindow::showParticipants},
        {"超级按钮_奖品仓库", 106, 104, 87, 32, "奖品仓库", &PrizeParticipantWindow::loadPrizeWarehouse},
        {"超级按钮_初始化", 195, 104, 87, 32, "初始化", &PrizeParticipantWindow::resetListData},
        {"超级按钮_清空数据", 284, 104, 87, 32, "清空数据", &PrizeParticipantWindow::clearListData},
        {"超级按钮_搜索", 543, 104, 75, 32, "查询", &PrizeParticipantWindow::searchList},
        {"超级按钮EX7", 628, 141, 121, 29, "增加", &PrizeParticipantWindow::openAddForm},
        {"超级按钮EX6", 628, 174, 121, 29, "修改", &PrizeParticipantWindow::openModifyForm},
        {"超级按钮EX5", 628, 207, 121, 29, "删除", &PrizeParticipantWindow::deleteSelected},
        {"超级按钮EX8", 628, 240, 121, 29, "禁用", &PrizeParticipantWindow::disableSelected},
        {"超级按钮EX2", 628, 273, 121, 29, "启用", &PrizeParticipantWindow::enableSelected},
        {"超级按钮EX9", 628, 309, 121, 29, "取消必中", &PrizeParticipantWindow::cancelMustWin},
    };
    for (const Button& b : buttons) {
        auto* button = placeControl<SuperbuttonEx>(this, b.name, b.left, b.top, b.width, b.height);
        button->setText(QString::fromUtf8(b.caption));
        connect(button, &SuperbuttonEx::clicked, this, b.handler);
        if (b.handler == &PrizeParticipantWindow::cancelMustWin)
            m_cancelMustWin = button;
    }

    m_searchCaption = placeControl<LabelEx>(this, "标签EX5", 382, 104, 69, 32);
    m_searchCaption->setText("兑奖代号：");
    m_search = placeControl<EditboxEx>(this, "编辑框_搜索", 451, 104, 89, 32);
    connect(m_search, &EditboxEx::keyEvent, this, &PrizeParticipantWindow::searchOnEnter);
    m_count = placeControl<LabelEx>(this, "标签_数量", 628, 101, 121, 39);

    // On the window itself, so that the two form one exclusive group.
    m_add = placeControl<RadiobuttonsEx>(this, "单选框_增加", 35, 64, 101, 24);
    m_add->setText("  增加项目");
    m_modify = placeControl<RadiobuttonsEx>(this, "单选框_修改", 191, 64, 101, 24);
    m_modify->setText("  修改项目");

    m_list = placeControl<SuperlistboxEx>(this, "超级列表框EX1", 15, 141, 603, 348);
    addExitButton(this);
    addQrAndFooter(this, "Sortivo 现场抽奖系统　人员名单分页载入,滚动到底部时继续载入");
}

void PrizeParticipantWindow::searchOnEnter(int virtualKey, int downUp)
{
    if (virtualKey == enterKey && downUp == 0)
        searchList();
}

bool PrizeParticipantWindow::inParticipantsMode() const
{
    return m_frame->title() == QString::fromUtf8(participantsModeTitle);
}

// Participants

void PrizeParticipantWindow::buildParticipantColumns()
{
    m_list->removeColumn(0);
    for (const char* title : {"序号", "名称", "兑奖代号", "待定", "必中轮数", "状态", "当前轮数"})
        m_list->insertColumn(55, QString::fromUtf8(title));
    m_list->setColumnWidth(2, 135);
    m_list->setColumnWidth(3, 80);
    // Read at every build, so a changed switch shows at the next load.
    const bool hideMustWin = settingOn(m_program.programFolder, "cjdd");
    m_list->setColumnWidth(4, hideMustWin ? 0 : 80);
    m_list->setColumnWidth(5, hideMustWin ? 0 : 55);
    m_cancelMustWin->setVisible(!hideMustWin);
    m_list->setColumnWidth(6, 50);
    m_list->setColumnWidth(7, 55);
}

bool PrizeParticipantWindow::loadParticipantList(const std::string& sql)
{
    // Read before the list is touched: a query that cannot be read (a lock held by another program) keeps
    // the rows, the count and the paging that the list shows.
    std::vector<RowCells> firstPage;
    const ReadResult read = readListRows(m_program, sql, participantCells, firstPage, pageSize);
    if (showReadFailure(m_program, read, this))
        return false;

    PagingState& paging = m_program.participantsPaging;
    paging.currentQuery = sql;
    // Nothing is loaded while the list is rebuilt: the scroll reports of the rebuild must not page.
    paging.total = 0;
    buildParticipantColumns();
    m_list->setScrollCallback([this](int position) { loadMoreParticipants(position); });
    m_list->repaint();

    m_list->removeAllRows();
    m_count->setText(QString::fromStdString("当前人数 " + toText(read.rows) + " 人"));
    appendRows(*m_list, firstPage);
    m_list->repaint();
    paging.total = read.rows;
    return true;
}

void PrizeParticipantWindow::loadMoreParticipants(int scrollPosition)
{
    if (!inParticipantsMode())
        return; // the prize list is always whole
    loadMoreRows(m_program, m_program.participantsPaging, *m_list, scrollPosition, participantCells);
}

void PrizeParticipantWindow::showParticipants()
{
    if (!loadParticipantList(baseParticipantQuery))
        return;
    m_frame->setTitle(participantsModeTitle);
    m_searchCaption->setText("兑奖代号");
}

// Prizes

void PrizeParticipantWindow::loadPrizeWarehouse()
{
    int multiplier = 0;
    const ReadResult config =
        readRows(m_program, "select * from config where id=3", [&multiplier](const SqliteDataset& row, int number) {
            if (number == 1)
                multiplier = int(truncateToInteger(toNumber(row.ReadText("txt"))));
        });
    if (showReadFailure(m_program, config, this))
        return;
    if (!fillPrizeList("select * from jiangpin_lb order by 抽中概率 asc", multiplier))
        return;
    m_frame->setTitle(prizeModeTitle);
    m_searchCaption->setText("奖品名称");
}

void PrizeParticipantWindow::buildPrizeColumns()
{
    m_list->removeColumn(0);
    for (const char* title :
         {"id", "名称", "规格", "单位", "数量", "抽中概率", "状态", "记录时间", "累计抽中", "商品介绍"})
        m_list->insertColumn(55, QString::fromUtf8(title));
    const int widths[] = {150, 70, 45, 70, 57, 50, 120, 80, 180};
    for (int column = 2; column <= 10; ++column)
        m_list->setColumnWidth(column, widths[column - 2]);
}

bool PrizeParticipantWindow::fillPrizeList(const std::string& sql, int multiplier)
{
    std::vector<RowCells> prizes;
    const ReadResult read = readListRows(m_program, sql, prizeCells, prizes);
    if (showReadFailure(m_program, read, this))
        return false;

    m_prizeMultiplier = multiplier;
    buildPrizeColumns();
    m_list->removeAllRows();
    long long sum = 0;
    for (const RowCells& cells : prizes) {
        setRowCells(*m_list, m_list->appendRow(), cells);
        // Truncated after every row, as the total has always been shown.
        const double probability = toNumber(cells[probabilityColumn - 1]);
        sum = truncateToInteger(double(sum) + probability * m_prizeMultiplier / 100);
    }
    m_list->repaint();
    m_count->setText(
        QString::fromStdString("当前奖品 " + toText(read.rows) + " 件\r\n中奖概率为:" + toText(sum) + "%"));
    return true;
}

// Search

void PrizeParticipantWindow::searchList()
{
    const std::string pattern = sqlQuote(m_search->text().toStdString());
    if (inParticipantsMode()) {
        // Not joined to the levels: the reserved level's column stays empty in a search result. The
        // participant form reads a reservation from the roster itself, so modifying a found one keeps it.
        loadParticipantList("select * from choujiang_lb where 兑奖代号 like'%" + pattern + "%'");
        return;
    }
    fillPrizeList("select * from jiangpin_lb where name like'%" + pattern + "%'", m_prizeMultiplier);
}

} // namespace sortivo
