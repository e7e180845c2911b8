#include "records/PrizeParticipantWindow.h"

#include "common/DataAccess.h"
#include "common/PagedList.h"
#include "common/Program.h"
#include "common/Settings.h"
#include "common/SqlText.h"
#include "common/Texts.h"
#include "decor/WindowDecor.h"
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
    openParticipantQuery(baseParticipantQuery);
    loadParticipantList();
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

void PrizeParticipantWindow::openParticipantQuery(const std::string& sql)
{
    m_program.participantsPaging.currentQuery = sql;
    // Counted once, by loadParticipantList's rewind.
    m_program.records.Open(sql, m_program.db);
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

void PrizeParticipantWindow::fillParticipantRow(const SqliteDataset& record, int row)
{
    m_list->setCellText(row, 1, record.ReadText("id"));
    m_list->setCellText(row, 2, record.ReadText("名称"));
    m_list->setCellText(row, 3, record.ReadText("兑奖代号"));
    m_list->setCellText(row, 4, record.ReadText("奖项名称"));
    m_list->setCellText(row, 5, record.ReadText("必中轮数"));
    m_list->setCellText(row, 6, stateText(record.ReadText("状态")));
    m_list->setCellText(row, 7, record.ReadText("轮数"));
}

void PrizeParticipantWindow::loadParticipantList()
{
    PagingState& paging = m_program.participantsPaging;
    // Nothing is loaded while the list is rebuilt: the scroll reports of the rebuild must not page.
    paging.total = 0;
    buildParticipantColumns();
    m_list->setScrollCallback([this](int position) { loadMoreParticipants(position); });
    m_list->repaint();

    m_list->removeAllRows();
    SqliteDataset& records = m_program.records;
    records.Rewind();
    const int total = records.RowCount();
    const int n = std::min(total, pageSize);
    m_count->setText(QString::fromStdString("当前人数 " + toText(total) + " 人"));
    for (int i = 1; i <= n; ++i) {
        records.Next();
        fillParticipantRow(records, m_list->appendRow());
    }
    m_list->repaint();
    records.Close();
    paging.total = total;
}

void PrizeParticipantWindow::loadMoreParticipants(int scrollPosition)
{
    if (!inParticipantsMode())
        return; // the prize list is always whole
    loadMoreRows(m_program, m_program.participantsPaging, *m_list, scrollPosition,
                 [this](const SqliteDataset& record, int row) { fillParticipantRow(record, row); });
}

void PrizeParticipantWindow::showParticipants()
{
    m_frame->setTitle(participantsModeTitle);
    m_searchCaption->setText("兑奖代号");
    openParticipantQuery(baseParticipantQuery);
    loadParticipantList();
}

// Prizes

void PrizeParticipantWindow::loadPrizeWarehouse()
{
    m_frame->setTitle(prizeModeTitle);
    m_searchCaption->setText("奖品名称");

    m_prizeMultiplier = 0;
    readRows(m_program, "select * from config where id=3", [this](const SqliteDataset& row, int number) {
        if (number == 1)
            m_prizeMultiplier = int(truncateToInteger(toNumber(row.ReadText("txt"))));
    });

    static_cast<void>(runQuery(m_program.records, m_program.db, "select * from jiangpin_lb order by 抽中概率 asc"));
    fillPrizeList();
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

void PrizeParticipantWindow::fillPrizeRow(const SqliteDataset& record, int row)
{
    m_list->setCellText(row, 1, record.ReadText("id"));
    m_list->setCellText(row, 2, record.ReadText("name"));
    m_list->setCellText(row, 3, record.ReadText("规格"));
    m_list->setCellText(row, 4, record.ReadText("单位"));
    m_list->setCellText(row, 5, record.ReadText("数量"));
    m_list->setCellText(row, 6, record.ReadText("抽中概率"));
    m_list->setCellText(row, 7, stateText(record.ReadText("状态")));
    m_list->setCellText(row, 8, record.ReadText("时间"));
    m_list->setCellText(row, 9, record.ReadText("累计"));
    m_list->setCellText(row, 10, record.ReadText("商品介绍"));
}

void PrizeParticipantWindow::fillPrizeList()
{
    buildPrizeColumns();
    m_list->removeAllRows();
    SqliteDataset& records = m_program.records;
    records.Rewind();
    const int n = records.RowCount();
    long long sum = 0;
    for (int i = 1; i <= n; ++i) {
        records.Next();
        fillPrizeRow(records, m_list->appendRow());
        // Truncated after every row, as the total has always been shown.
        const double probability = toNumber(records.ReadText("抽中概率"));
        sum = truncateToInteger(double(sum) + probability * m_prizeMultiplier / 100);
    }
    m_list->repaint();
    records.Close();
    m_count->setText(QString::fromStdString("当前奖品 " + toText(n) + " 件\r\n中奖概率为:" + toText(sum) + "%"));
}

// Search

void PrizeParticipantWindow::searchList()
{
    const std::string pattern = sqlQuote(m_search->text().toStdString());
    if (inParticipantsMode()) {
        // Not joined to the levels: the reserved level's column stays empty in a search result. The
        // participant form reads a reservation from the roster itself, so modifying a found one keeps it.
        openParticipantQuery("select * from choujiang_lb where 兑奖代号 like'%" + pattern + "%'");
        loadParticipantList();
        return;
    }
    static_cast<void>(
        runQuery(m_program.records, m_program.db, "select * from jiangpin_lb where name like'%" + pattern + "%'"));
    fillPrizeList();
}

} // namespace sortivo
