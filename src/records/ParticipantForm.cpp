#include "records/ParticipantForm.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/Settings.h"
#include "common/SqlText.h"
#include "common/SqliteDataset.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "decor/DesignPictures.h"
#include "decor/WindowDecor.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/ComboboxEx.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/ParticipantBatch.h"
#include "records/PrizeParticipantWindow.h"

#include <optional>
#include <utility>
#include <vector>

namespace sortivo
{

namespace
{

const char* const batchHintText = "批量增加:\r\n   只能增加兑奖代号,增加后,需要设置显示方式为,兑奖代码,方式显示,"
                                  "请在系统设置里面设置,增加显示出错,请检查兑奖代码是否重复";
const char* const quotaText = "设置的必中待定已经超出了名额!,如果已经设定必中,应先取消后在设置或修改!";
const char* const roundsOutOfRangeText = "\r\n\r\n轮数不应高于或0,要大于等于设置的轮数!";
const char* const nameTooLongText = "\r\n\r\n名称太长！";

// Cells of a participant row in the opener's list.
constexpr int idColumn = 1;
constexpr int nameColumn = 2;
constexpr int codeColumn = 3;
constexpr int levelNameColumn = 4;
constexpr int roundsColumn = 5;

} // namespace

ParticipantForm::ParticipantForm(Program& program, PrizeParticipantWindow& opener)
    : QDialog(&opener), m_program(program), m_opener(opener)
{
    placeWindow(this, "ParticipantForm", 480, 516);
    createControls();
    initParticipantForm();
    focusFirstEditBox(this);
}

void ParticipantForm::createControls()
{
    m_frame = addManagementFrame(this, m_program, "人员增加");
    m_batchSwitch = placeControl<ChoiceboxEx>(this, "选择框EX1", 293, 45, 80, 26);
    m_batchSwitch->setText("批量增加");
    auto* exitButton = placeControl<SuperbuttonEx>(this, "超级按钮EX1", 384, 39, 80, 32, "退出");
    m_import = placeControl<SuperbuttonEx>(this, "超级按钮_导入", 325, 78, 121, 34, "导入");
    m_save = placeControl<SuperbuttonEx>(this, "超级按钮_确定", 325, 113, 121, 34, "确定");
    m_batch = placeControl<SuperbuttonEx>(this, "超级按钮_批量增加", 325, 148, 121, 34, "批量增加");
    m_batchHint = placeControl<LabelEx>(this, "标签EX2", 325, 184, 121, 120, "");
    m_batchHint->setText(QString::fromUtf8(batchHintText));
    m_batchHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_nameCaption = placeControl<LabelEx>(this, "标签EX5", 10, 112, 124, 36, "名称：");
    m_name = placeControl<EditboxEx>(this, "编辑框_名称", 134, 112, 181, 36);
    m_codeCaption = placeControl<LabelEx>(this, "标签EX6", 10, 176, 124, 36, "兑奖代号：");
    m_code = placeControl<EditboxEx>(this, "编辑框_兑奖代号", 134, 176, 181, 36);
    m_levelCaption = placeControl<LabelEx>(this, "标签EX7", 10, 240, 124, 36, "必中待定：");
    m_level = placeControl<ComboboxEx>(this, "组合框_必中待定", 134, 240, 181, 36);
    m_roundsCaption = placeControl<LabelEx>(this, "标签EX8", 10, 304, 124, 36, "必中轮数：");
    m_rounds = placeControl<EditboxEx>(this, "编辑框_必中轮数", 134, 304, 181, 36);
    for (LabelEx* caption : {m_nameCaption, m_codeCaption, m_levelCaption, m_roundsCaption})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    placeControl<LabelEx>(this, "标签EX3", 325, 303, 121, 16, "微信扫扫,关注我们");
    addShownPicture(this, "图片框EX2", 325, 320, 121, 124, DesignPicture::QrCode);
    auto* footer = placeControl<LabelEx>(this, "标签EX1", 15, 448, 449, 62,
                                         "Sortivo 现场抽奖系统　名单文件为 GBK 文本，每行一个名字");
    footer->setAlignment(Qt::AlignCenter);

    connect(m_batchSwitch, &ChoiceboxEx::toggled, this, &ParticipantForm::toggleBatchMode);
    connect(exitButton, &SuperbuttonEx::clicked, this, &ParticipantForm::closeParticipantForm);
    connect(m_import, &SuperbuttonEx::clicked, this, &ParticipantForm::importParticipantText);
    connect(m_save, &SuperbuttonEx::clicked, this, &ParticipantForm::saveParticipant);
    connect(m_batch, &SuperbuttonEx::clicked, this, &ParticipantForm::generateParticipantBatch);
    connect(m_level, &ComboboxEx::picked, this, &ParticipantForm::checkMustWinQuota);
}

void ParticipantForm::initParticipantForm()
{
    m_batch->setVisible(false);
    m_batchHint->setVisible(false);
    m_import->setVisible(false);
    ReadResult read = fillMustWinLevels();
    showMustWinControls(!settingOn(m_program.programFolder, "cjdd"));

    showLevel(0);
    if (openerModifies()) {
        m_name->setText(QString::fromStdString(selectedCell(nameColumn)));
        m_code->setText(QString::fromStdString(selectedCell(codeColumn)));
        m_code->setInputFilter(inputfilter::ReadOnly);
        m_batch->setVisible(false);
        m_import->setVisible(false);
        if (!read.failed())
            read = showReservedLevel();
        m_rounds->setText(QString::fromStdString(selectedCell(roundsColumn)));
    }
    // A form that could not read what it shows (a lock held by another program) must not write it back:
    // a save would drop a reservation it never saw. It refuses to save until it is opened again.
    m_openingFailure = read.failureCode;
    showReadFailure(m_program, read, this);
}

ReadResult ParticipantForm::showReservedLevel()
{
    // The stored reservation, not the list's level name: a row listed by a search shows no name, and two
    // levels may share one, so going by the name would drop or move the reservation on the next save.
    std::optional<qint32> reserved;
    const ReadResult read =
        readRows(m_program, "select 必中待定 from choujiang_lb where id='" + sqlQuote(selectedCell(idColumn)) + "'",
                 [&reserved](const SqliteDataset& row, int) {
                     reserved = static_cast<qint32>(truncateToInteger(toNumber(row.ReadText("必中待定"))));
                 });
    if (read.failed())
        return read;
    const QString levelName = QString::fromStdString(selectedCell(levelNameColumn));
    for (int i = 1; i <= m_level->count(); ++i) {
        if (reserved ? m_level->itemValue(i) == *reserved : m_level->itemText(i) == levelName) {
            showLevel(i);
            break;
        }
    }
    // The save compares the rounds with the lunshu of the level in the box: without a pick, that is the
    // participant's own level, not whichever level was picked last in this run.
    const qint32 levelId = m_level->itemValue(m_level->currentIndex());
    if (levelId == 0)
        return read;
    LevelValues level;
    const ReadResult levelRead = readLevel(toText(levelId), level);
    if (!levelRead.failed()) {
        m_program.pickedLevelRenshu = level.renshu;
        m_program.pickedLevelLunshu = level.lunshu;
    }
    return levelRead;
}

ReadResult ParticipantForm::fillMustWinLevels()
{
    std::vector<std::pair<QString, qint32>> levels;
    const ReadResult read =
        readRows(m_program, "select id,jiangxiang,lunshu from jiangxiang", [&levels](const SqliteDataset& row, int) {
            levels.emplace_back(QString::fromStdString(row.ReadText("jiangxiang")),
                                static_cast<qint32>(truncateToInteger(toNumber(row.ReadText("id")))));
        });
    m_level->clear();
    // Levels that cannot be read are not offered: only the empty item, and the save is refused.
    if (!read.failed()) {
        for (const auto& [name, id] : levels)
            m_level->addItem(name, id);
    }
    m_level->insertItem(0, QString(), QVariant(qint32(0)));
    return read;
}

ReadResult ParticipantForm::readLevel(const std::string& levelId, LevelValues& level)
{
    return readRows(m_program, "select * from jiangxiang where id='" + levelId + "'",
                    [&level](const SqliteDataset& row, int number) {
                        if (number == 1)
                            level = {row.ReadText("renshu"), row.ReadText("lunshu")};
                    });
}

void ParticipantForm::checkMustWinQuota()
{
    const qint32 levelId = m_level->itemValue(m_level->currentIndex());
    if (levelId == 0) {
        // The empty item takes the reservation away; there is no quota to exceed.
        m_program.pickedLevelRenshu.clear();
        m_program.pickedLevelLunshu.clear();
        m_rounds->setText("0");
        showLevel(m_level->currentIndex());
        return;
    }
    const std::string id = toText(levelId);
    LevelValues level;
    const ReadResult read = readLevel(id, level);
    const ReadResult reservations = read.failed() ? read : readReservations(id, {});
    if (reservations.failed()) {
        // The pick takes no effect: the box shows what it showed before, the operator can pick again.
        m_level->setCurrentIndex(m_shownLevel);
        showReadFailure(m_program, reservations, this);
        return;
    }
    m_program.pickedLevelRenshu = level.renshu;
    m_program.pickedLevelLunshu = level.lunshu;
    if (numGreaterEqual(reservations.rows, toNumber(level.renshu)))
        return refuseFullLevel();
    showLevel(m_level->currentIndex());
    m_rounds->setText("1");
}

ReadResult ParticipantForm::readReservations(const std::string& levelId, const std::string& excludedId)
{
    std::string sql = "select id from choujiang_lb where 必中待定='" + levelId + "'";
    if (!excludedId.empty())
        sql += " and id<>'" + sqlQuote(excludedId) + "'";
    return readRows(m_program, sql, {});
}

void ParticipantForm::refuseFullLevel()
{
    showLevel(1);
    m_rounds->setText("0");
    showBox(m_program, boxes::warningNo(quotaText), this);
}

void ParticipantForm::showLevel(int index)
{
    m_level->setCurrentIndex(index);
    m_shownLevel = m_level->currentIndex();
}

std::string ParticipantForm::roundsRefusal() const
{
    const std::string rounds = m_rounds->text().toStdString();
    if (rounds.empty())
        return "\r\n\r\n设置了必中待定,必须设置必中轮数.";
    // The draw compares the stored text as a number, so anything but a whole number from 1 to the level's
    // lunshu would make the reservation never or always apply.
    const double value = toNumber(rounds);
    if (!isWholeNumberText(rounds) || numLess(value, 1) || numGreater(value, toNumber(m_program.pickedLevelLunshu)))
        return roundsOutOfRangeText;
    return {};
}

void ParticipantForm::saveParticipant()
{
    if (m_openingFailure != 0) {
        showBox(m_program, boxes::readFailure(m_openingFailure), this);
        return;
    }
    const std::string name = m_name->text().toStdString();
    if (name.empty())
        return refuse("\r\n\r\n请输入名后在增加！");
    if (nameTooLong(name))
        return refuse(nameTooLongText);
    const bool levelChosen = !m_level->currentText().isEmpty();
    const std::string level = levelChosen ? toText(m_level->itemValue(m_level->currentIndex())) : "0";
    if (levelChosen) {
        // Several saves after one accepted pick would otherwise overrun the level's renshu. The participant
        // being modified is not counted: keeping his own reservation takes no further place. The picked
        // level's renshu is the box's level's: a pick or the form's opening loads it.
        const std::string modified = openerAdds() ? std::string() : selectedCell(idColumn);
        const ReadResult reservations = readReservations(level, modified);
        // Reservations that cannot be counted are no room left: nothing is written, the form stays as it is.
        if (showReadFailure(m_program, reservations, this))
            return;
        if (numGreaterEqual(reservations.rows, toNumber(m_program.pickedLevelRenshu)))
            return refuseFullLevel();
        if (const std::string refusal = roundsRefusal(); !refusal.empty())
            return refuse(refusal);
    } else {
        m_rounds->setText("0");
    }

    const std::string code = m_code->text().toStdString();
    const std::string rounds = m_rounds->text().toStdString();
    std::string sql;
    if (openerAdds()) {
        sql = "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values ('" + sqlQuote(name) + "','" +
              sqlQuote(code) + "','" + level + "','" + sqlQuote(rounds) + "','0','0')";
    } else if (openerModifies()) {
        if (selectedRow() == 0)
            return refuse("\r\n\r\n请选中需要修改的信息！");
        sql = "update choujiang_lb set 名称='" + sqlQuote(name) + "',兑奖代号='" + sqlQuote(code) + "',必中待定='" +
              level + "',必中轮数='" + sqlQuote(rounds) + "' where id='" + sqlQuote(selectedCell(idColumn)) + "'";
    } else {
        return;
    }
    writeWithBoxes(m_program, sql, WriteBoxes::ParticipantSave, this);
}

void ParticipantForm::toggleBatchMode()
{
    const bool batch = m_batchSwitch->isChecked();
    m_batch->setVisible(batch);
    m_batchHint->setVisible(batch);
    m_nameCaption->setText(batch ? "兑奖代号批量开始：" : "名称：");
    m_codeCaption->setText(batch ? "兑奖代号批量结束：" : "兑奖代号：");
    showMustWinControls(!batch);
    m_save->setVisible(!batch);
    m_import->setVisible(batch);
}

void ParticipantForm::closeParticipantForm()
{
    destroyWindow(this);
}

void ParticipantForm::generateParticipantBatch()
{
    runParticipantBatch(m_program, m_name->text().toStdString(), m_code->text().toStdString(), this);
}

void ParticipantForm::importParticipantText()
{
    runRosterImport(m_program, m_frame->title().toStdString(), this);
}

void ParticipantForm::showMustWinControls(bool shown)
{
    m_levelCaption->setVisible(shown);
    m_roundsCaption->setVisible(shown);
    m_level->setVisible(shown);
    m_rounds->setVisible(shown);
}

bool ParticipantForm::openerAdds() const
{
    const auto* add = m_opener.findChild<RadiobuttonsEx*>("单选框_增加");
    return add && add->isChecked();
}

bool ParticipantForm::openerModifies() const
{
    const auto* modify = m_opener.findChild<RadiobuttonsEx*>("单选框_修改");
    return modify && modify->isChecked();
}

int ParticipantForm::selectedRow() const
{
    const auto* list = m_opener.findChild<SuperlistboxEx*>("超级列表框EX1");
    return list ? list->selection() : 0;
}

std::string ParticipantForm::selectedCell(int column) const
{
    const auto* list = m_opener.findChild<SuperlistboxEx*>("超级列表框EX1");
    return list ? list->cellString(list->selection(), column) : std::string();
}

void ParticipantForm::refuse(const std::string& text)
{
    showBox(m_program, boxes::warning(text), this);
}

} // namespace sortivo
