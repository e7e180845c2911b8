#pragma once
// The item draw on a bare set of its controls on a plain window, with the draw's texts set as the screen
// sets them: R is 390 for the first draw.

#include "common/Settings.h"
#include "draw/ItemDraw.h"
#include "draw/StartPictures.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"
#include "support/DatabaseFixture.h"

#include <QWidget>
#include <string>
#include <vector>

namespace sortivo::test
{

// A program with the draw's controls on a plain window and the draw's texts set as the screen sets them.
class ItemDrawFixture : public DatabaseFixture
{
protected:
    ItemDrawFixture()
    {
        program.random.setTickCount(&fakes.tickCount); // R 390 for the first draw
        program.itemDraw.drawMode = "物品抽奖";
        program.itemDraw.displayColumn = "name";
        program.itemDraw.afterResultText = "奖品马上送出";
        program.itemDraw.noPrizeText = "奖品与您擦肩而过";
        start->setTag("1");
        set("wpcjbh", "0");
        set("kjzdsd", "50");
        useDistinctStartPictures(program.programFolder);
    }

    void set(const char* key, const std::string& value) { writeSetting(program.programFolder, key, value); }
    // Returns the new prize's id.
    std::string addPrize(const std::string& name, const std::string& stock, const std::string& percent,
                         const std::string& status = "0", const std::string& tally = "0")
    {
        folder.execSql("insert into jiangpin_lb(name,数量,抽中概率,状态,累计) values ('" + name + "','" + stock +
                       "','" + percent + "','" + status + "','" + tally + "')");
        return folder.query("select max(id) from jiangpin_lb");
    }
    std::string results() const { return controls.results->text().toStdString(); }
    std::string rows(const std::string& columns = "抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间")
    {
        return folder.query("select " + columns + " from lb_zhongjiang order by id");
    }
    std::vector<std::string> boxTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& box : fakes.messageBox.shown)
            titles.push_back(box.title);
        return titles;
    }
    // A draw from start to stop, the roll skipped.
    void drawOnce()
    {
        draw.toggleItemDraw();
        ASSERT_EQ(start->tag(), "2");
        draw.toggleItemDraw();
        ASSERT_EQ(start->tag(), "1");
    }

    QWidget screen;
    PictureEx* start = new PictureEx(&screen);
    ItemDrawControls controls{&screen,
                              start,
                              new LabelEx(&screen),
                              new EditboxEx(&screen),
                              new LabelEx(&screen),
                              new SuperlistboxEx(&screen),
                              new Timer(&screen)};
    ItemDraw draw{program, controls};
};

} // namespace sortivo::test
