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
    // Rebuilds the columns and loads the first page of the current winners query. False, with the read
    // failure shown and the list as it was, when the query cannot be read.
    bool loadWinnersList();
    // The list's scroll callback: appends the next slice at the end of the loaded rows.
    void loadMoreWinners(int scrollPosition);
    // Searches the current mode's rows by redemption code; the search stays the current query. False when
    // it cannot be read: the list keeps what it showed.
    bool searchWinners();

    // The actions on the register (WinnersActions.cpp).
    void toggleWinnerCancelled();
    void redeemWinner();
    void clearWinners();

    // Every row of the current list (its mode and search) as a CSV file (WinnersCsvExport.cpp).
    void exportWinnersCsv();

private:
    void createControls();
    void buildWinnersColumns();
    // Makes query the current winners query in the mode title and loads its first page, once both are read.
    bool showWinners(const std::string& query, const std::string& title);
    void searchKeyEvent(int virtualKey, int downUp);
    void emptySearchBox();
    void listKeyEvent(int virtualKey, int downUp);
    void listDoubleClicked();
    std::string mode() const;
    // An action or export from a list that has not been read since the window opened is refused with the
    // read's failure box: the operator cannot see what it would act on.
    bool refusedUnreadList();

    Program& m_program;
    WindowEx* m_frame = nullptr;
    EditboxEx* m_search = nullptr;
    LabelEx* m_count = nullptr;
    SuperlistboxEx* m_list = nullptr;
    std::string m_noPrizeLabel; // name of config row 3, read with every first page
    bool m_listRead = false;
    int m_readFailure = 0; // code of the last read that failed
};

} // namespace sortivo
