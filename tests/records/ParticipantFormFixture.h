#pragma once
// ParticipantForm over a real PrizeParticipantWindow. The form finds the opener's radio buttons and list by
// name; the fixture sets them the way the opener's add and modify buttons leave them.

#include "platform/kit/Buttons.h"
#include "platform/kit/ComboboxEx.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/ParticipantForm.h"
#include "records/PrizeParticipantWindow.h"
#include "support/DatabaseFixture.h"

#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace sortivo::test
{

class ParticipantFormFixture : public DatabaseFixture
{
protected:
    ParticipantFormFixture() : opener(program, nullptr)
    {
        add = openerControl<RadiobuttonsEx>("单选框_增加", 35, 64, 101, 24);
        modify = openerControl<RadiobuttonsEx>("单选框_修改", 191, 64, 101, 24);
        list = openerControl<SuperlistboxEx>("超级列表框EX1", 15, 141, 603, 348);
    }

    ParticipantForm& openToAdd()
    {
        add->setChecked(true);
        return open();
    }

    // Modify mode on one selected row holding the participant layout's cells 1 ("id") to 5 ("必中轮数").
    ParticipantForm& openToModify(const std::vector<std::string>& cells)
    {
        modify->setChecked(true);
        while (list->columnCount() < int(cells.size()))
            list->insertColumn(55, "");
        list->removeAllRows();
        const int row = list->appendRow();
        for (std::size_t c = 0; c < cells.size(); ++c)
            list->setCellText(row, int(c) + 1, cells[c]);
        list->setSelection(row);
        return open();
    }

    ParticipantForm& open()
    {
        form = std::make_unique<ParticipantForm>(program, opener);
        return *form;
    }

    template <typename T> T* control(const char* name) { return form->findChild<T*>(QString::fromUtf8(name)); }
    EditboxEx* edit(const char* name) { return control<EditboxEx>(name); }
    ComboboxEx* levelBox() { return control<ComboboxEx>("组合框_必中待定"); }
    std::string text(const char* editName) { return edit(editName)->text().toStdString(); }
    void type(const char* editName, const std::string& value)
    {
        edit(editName)->setText(QString::fromStdString(value));
    }
    void click(const char* button) { QTest::mouseClick(control<SuperbuttonEx>(button), Qt::LeftButton); }
    void setBatchMode(bool on) { control<ChoiceboxEx>("选择框EX1")->setChecked(on); }
    bool shown(const char* name) { return !form->findChild<QWidget*>(QString::fromUtf8(name))->isHidden(); }

    // The operator picks item `index` (1-based) from the level box's list.
    void pickLevel(int index)
    {
        levelBox()->setCurrentIndex(index);
        Q_EMIT levelBox()->activated(index - 1);
    }

    std::string participants()
    {
        return folder.query("select 名称,兑奖代号,必中待定,必中轮数,状态,轮数 from choujiang_lb order by id");
    }
    int boxCount() const { return int(fakes.messageBox.shown.size()); }
    const MessageBoxRequest& lastBox() const { return fakes.messageBox.shown.back(); }

    PrizeParticipantWindow opener;
    RadiobuttonsEx* add = nullptr;
    RadiobuttonsEx* modify = nullptr;
    SuperlistboxEx* list = nullptr;
    std::unique_ptr<ParticipantForm> form;

private:
    // The opener's own control, or a stand-in at its place while the opener does not make it.
    template <typename T> T* openerControl(const char* name, int left, int top, int width, int height)
    {
        if (auto* existing = opener.findChild<T*>(QString::fromUtf8(name)))
            return existing;
        return placeControl<T>(&opener, name, left, top, width, height);
    }
};

} // namespace sortivo::test
