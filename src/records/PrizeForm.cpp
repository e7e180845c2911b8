/*
 * Builds the prize form, fills it from the opener's selected list row when the opener's modify
 * button is checked, and on save checks the boxes, writes one insert or update into jiangpin_lb
 * and reloads the opener's list before showing success. The form keeps no mode: addMode and
 * prizeIdToModify look up the opener's radio buttons and list by name on each call, so the
 * opener's state at save time decides between insert and update. The id the form opened on is kept
 * so that saves after a reload, which clears the list's selection, still address the same prize.
 */
#include "records/PrizeForm.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "decor/DesignPictures.h"
#include "decor/WindowDecor.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/PrizeParticipantWindow.h"

#include <utility>

namespace sortivo
{

namespace
{

constexpr int digitsAndLetters = 480;
constexpr int digitsLettersAndDot = 352;
// Read both to fill the probability box of the opened prize and to sum every listed prize's
// probability.
constexpr int probabilityColumn = 6;

std::string textOf(const EditboxEx* box)
{
    return box->text().toStdString();
}

// The caption goes at x 22, 93 wide, at captionTop; callers pass the box's own top so caption and
// box line up, and only the box is returned.
EditboxEx* placeBox(QWidget* form, const char* name, int left, int top, int width, int height, const char* caption,
                    const char* captionName, int captionTop)
{
    placeControl<LabelEx>(form, captionName, 22, captionTop, 93, 36)->setText(QString::fromUtf8(caption));
    return placeControl<EditboxEx>(form, name, left, top, width, height);
}

} // namespace

// The reload lambda holds a reference to opener, which is also the dialog's parent.
PrizeForm::PrizeForm(Program& program, PrizeParticipantWindow& opener)
    : PrizeForm(program, opener, [&opener] { opener.loadPrizeWarehouse(); })
{
}

PrizeForm::PrizeForm(Program& program, QWidget& opener, std::function<void()> reloadPrizes)
    : QDialog(&opener), m_program(program), m_opener(opener), m_reloadPrizes(std::move(reloadPrizes))
{
    placeWindow(this, "PrizeForm", 480, 516);
    // The controls must exist before initPrizeForm sets their filters and fills them from the
    // list.
    createControls();
    initPrizeForm();
    focusFirstEditBox(this);
}

void PrizeForm::createControls()
{
    addManagementFrame(this, m_program, "奖品增加");

    m_name = placeBox(this, "编辑框_名称", 117, 112, 194, 36, "名称：", "标签EX5", 112);
    m_specification = placeBox(this, "编辑框_规格", 117, 152, 194, 36, "规格：", "标签EX6", 152);
    m_unit = placeBox(this, "编辑框_单位", 118, 192, 95, 36, "单位：", "标签EX7", 192);
    m_quantity = placeBox(this, "编辑框_数量", 117, 232, 95, 36, "数量：", "标签EX8", 232);
    // Defaults for adding; a modify opening overwrites them with the selected row's cells.
    m_quantity->setText("0");
    m_probability = placeBox(this, "编辑框_概率", 117, 272, 60, 36, "抽中概率：", "标签EX2", 272);
    m_probability->setText("1");
    m_total = placeControl<LabelEx>(this, "标签_概率总和", 177, 272, 135, 36);
    m_description = placeBox(this, "编辑框_介绍", 117, 312, 194, 96, "商品介绍：", "标签EX4", 312);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* saveButton = placeControl<SuperbuttonEx>(this, "超级按钮_确定", 325, 113, 121, 34);
    saveButton->setText("确定");
    auto* exitButton = placeControl<SuperbuttonEx>(this, "超级按钮EX1", 384, 39, 80, 32);
    exitButton->setText("退出");

    placeControl<LabelEx>(this, "标签EX3", 325, 295, 121, 16)->setText("微信扫扫,关注我们");
    addShownPicture(this, "图片框EX2", 325, 312, 121, 124, DesignPicture::QrCode);
    placeControl<LabelEx>(this, "标签EX10", 15, 448, 449, 18)
        ->setText("全部商品概率合计不得超过100,抽奖概率不能设置为一样的");
    auto* footer = placeControl<LabelEx>(this, "标签EX1", 15, 468, 449, 40);
    footer->setText("Sortivo 现场抽奖系统　祝您的活动圆满成功！");
    footer->setAlignment(Qt::AlignCenter);

    connect(saveButton, &SuperbuttonEx::clicked, this, &PrizeForm::savePrize);
    connect(exitButton, &SuperbuttonEx::clicked, this, &PrizeForm::closePrizeForm);
}

RadiobuttonsEx* PrizeForm::openerButton(const char* name) const
{
    return m_opener.findChild<RadiobuttonsEx*>(QString::fromUtf8(name));
}

SuperlistboxEx* PrizeForm::prizeList() const
{
    return m_opener.findChild<SuperlistboxEx*>("超级列表框EX1");
}

bool PrizeForm::addMode() const
{
    const RadiobuttonsEx* add = openerButton("单选框_增加");
    return add && add->isChecked();
}

void PrizeForm::initPrizeForm()
{
    m_quantity->setInputFilter(digitsAndLetters);
    m_probability->setInputFilter(digitsLettersAndDot);

    const RadiobuttonsEx* modify = openerButton("单选框_修改");
    const SuperlistboxEx* list = prizeList();
    // Without a selected row the boxes keep their defaults and m_openedPrizeId stays empty, so a
    // modify save is refused until a row is selected.
    if (modify && modify->isChecked() && list && list->selection() != 0) {
        const int row = list->selection();
        m_openedPrizeId = list->cellString(row, 1);
        m_name->setText(list->cellText(row, 2));
        m_specification->setText(list->cellText(row, 3));
        m_unit->setText(list->cellText(row, 4));
        m_quantity->setText(list->cellText(row, 5));
        m_probability->setText(list->cellText(row, probabilityColumn));
        m_description->setText(list->cellText(row, 10));
    }
    showProbabilityTotal();
}

void PrizeForm::showProbabilityTotal()
{
    // Cut to a whole number after every addition, so each prize's fraction is lost as it is added.
    long long sum = 0;
    if (const SuperlistboxEx* list = prizeList())
        for (int row = 1; row <= list->rowCount(); ++row)
            sum = truncateToInteger(static_cast<double>(sum) + toNumber(list->cellString(row, probabilityColumn)));
    const std::string text =
        "%  中奖概率为:" + toText(sum) + "%\r\n不中奖概率为:" + toText(100.0 - static_cast<double>(sum)) + "%";
    m_total->setText(QString::fromStdString(text));
}

std::string PrizeForm::prizeIdToModify() const
{
    // The reload after a save leaves the list without a selection; further saves of this opening still
    // belong to the prize the form shows.
    if (const SuperlistboxEx* list = prizeList(); list && list->selection() != 0)
        return list->cellString(list->selection(), 1);
    return m_openedPrizeId;
}

std::string PrizeForm::saveStatement(bool adding, const std::string& prizeId) const
{
    const std::string name = sqlQuote(textOf(m_name));
    const std::string specification = sqlQuote(textOf(m_specification));
    const std::string unit = sqlQuote(textOf(m_unit));
    // The draw counts the stock down to 0: it is stored as the number alone, without blanks.
    const std::string quantity = sqlQuote(trimSpaces(textOf(m_quantity)));
    const std::string probability = sqlQuote(textOf(m_probability));
    const std::string description = sqlQuote(textOf(m_description));
    // Only the insert sets 状态 and 累计 to '0' and stamps 时间 from the program's clock; the update
    // leaves these three columns as stored.
    if (adding)
        return "insert into jiangpin_lb(name,规格,单位,数量,抽中概率,状态,时间,累计,商品介绍) values ('" + name +
               "','" + specification + "','" + unit + "','" + quantity + "','" + probability + "','0','" +
               dateText(*m_program.services.clock) + "','0','" + description + "')";
    return "update jiangpin_lb set name='" + name + "',规格='" + specification + "',单位='" + unit + "',数量='" +
           quantity + "',抽中概率='" + probability + "',商品介绍='" + description + "' where id='" + sqlQuote(prizeId) +
           "'";
}

void PrizeForm::emptyBoxes()
{
    // Quantity and probability are cleared too, not reset to "0" and "1", so the next add must
    // type them again or savePrize refuses it.
    for (EditboxEx* box : {m_unit, m_description, m_probability, m_quantity, m_specification, m_name})
        box->clear();
}

void PrizeForm::savePrize()
{
    // Specification and description may stay empty.
    if (m_name->text().isEmpty() || m_unit->text().isEmpty() || m_probability->text().isEmpty() ||
        m_quantity->text().isEmpty()) {
        showBox(m_program, boxes::warning("\r\n\r\n请输入全部内容后在增加！"), this);
        return;
    }
    // Stock stored as text ("x9") never counts down to 0, and the item draw would hand the prize out forever.
    if (!isWholeNumberText(trimSpaces(textOf(m_quantity)))) {
        showBox(m_program, boxes::warning("\r\n\r\n数量只能是数字！"), this);
        return;
    }
    // The mode is read now, not at opening: switching the opener's radio buttons while the form is
    // open changes what the save does.
    const bool adding = addMode();
    const std::string prizeId = adding ? std::string() : prizeIdToModify();
    // An update without an id would match nothing and still report success.
    if (!adding && prizeId.empty()) {
        showBox(m_program, boxes::warning("\r\n\r\n请选中下方信息后在修改！"), this);
        return;
    }
    // On failure the box shows the SQLite code and message, and the form's boxes and the list stay
    // as they were.
    const WriteResult result = writeChange(m_program.db, saveStatement(adding, prizeId));
    if (!result.ok) {
        showBox(m_program, boxes::failure(result.errorCode, result.errorMessage), this);
        return;
    }
    // Only an add empties the boxes; a modify keeps them for further saves to the same prize.
    if (adding)
        emptyBoxes();
    // The list behind the form shows the change before the box does.
    if (m_reloadPrizes)
        m_reloadPrizes();
    showBox(m_program, boxes::success(), this);
}

void PrizeForm::closePrizeForm()
{
    destroyWindow(this);
}

} // namespace sortivo
