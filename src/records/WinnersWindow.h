#pragma once
// The register of winners: unredeemed and redeemed lists, paged, searched, redeemed, exported.
// The window's mode is the title of its frame; the list, its paging and the actions all read it there.

#include <QDialog>
#include <string>

namespace sortivo
{

struct Program;
class SqliteDataset;
class WindowEx;
class EditboxEx;
class LabelEx;
class SuperlistboxEx;

class WinnersWindow : public QDialog
{
    Q_OBJECT
public:
    WinnersWindow(Program& program, QWidget* owner);

    static const char* const unredeemedMode; // "未兑奖列表", the mode the window opens in
    static const char* const redeemedMode;   // "已兑奖列表"
    static const char* const unredeemedQuery;
    static const char* const redeemedQuery;

    // The list (WinnersWindow.cpp).
    void showUnredeemed();
    void showRedeemed();
    // Rebuilds the columns and loads the first page of the current winners query.
    void loadWinnersList();
    // The list's scroll callback: appends the next slice at the end of the loaded rows.
    void loadMoreWinners(int scrollPosition);
    // Searches the current mode's rows by redemption code; the search stays the current query.
    void searchWinners();

    // The actions on the register (WinnersActions.cpp).
    void toggleWinnerCancelled();
    void redeemWinner();
    void clearWinners();

    // Every row of the current list (its mode and search) as a CSV file (WinnersCsvExport.cpp).
    void exportWinnersCsv();

private:
    void createControls();
    void buildWinnersColumns();
    void loadFirstPage();
    void fillWinnerRow(const SqliteDataset& record, int row);
    void searchKeyEvent(int virtualKey, int downUp);
    void emptySearchBox();
    void listKeyEvent(int virtualKey, int downUp);
    void listDoubleClicked();
    std::string mode() const;

    Program& m_program;
    WindowEx* m_frame = nullptr;
    EditboxEx* m_search = nullptr;
    LabelEx* m_count = nullptr;
    SuperlistboxEx* m_list = nullptr;
    std::string m_noPrizeLabel; // name of config row 3, read with every first page
};

} // namespace sortivo
