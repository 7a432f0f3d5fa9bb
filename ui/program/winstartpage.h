// The start page: a window of the main window's document area that offers
// the favourite and the recently used documents, links to open a document
// or create a new one, and two panes of news from the portal (highlights
// with titles only, news with dates and summaries).
//
// The page keeps nothing of its own: the file lists and its layout setting
// ("StartPageSettings") live in the program settings, the news in the
// portal's disk cache. Feed texts are outside input: they are shown as
// escaped text, item links only when they are http(s), and a clicked link
// opens only when the portal accepts it as one of its own addresses.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTextBrowser;
class QToolBar;
class QUrl;
class Rss2File;
class ZelmarPortal;

class WinStartPage : public QWidget
{
    Q_OBJECT
public:
    explicit WinStartPage(QWidget *parent = nullptr);

    QAction *GetWindowListAction() const { return m_windowListAction; }

    // Value `index` of "StartPageSettings" (values separated by single
    // spaces); empty for a negative index or one past the last value.
    static QString GetSetting(int index);
    // Stores value `index`; trailing empty and "0" values are dropped.
    static void SetSetting(int index, const QString &value);

    // The HTML of a channel's first `count` items (all when negative): with
    // date and summary, or titles only.
    static QString RssToHtml(const Rss2File &file, int count);
    static QString RssTeaserToHtml(const Rss2File &file, int count);
    // What an empty news pane says: nothing new in a channel read, else why
    // no channel could be read.
    static QString EmptyPaneText(bool channelRead);

    // How long after its creation the page asks the portal for the news.
    static int UpdateDelayMs;

    QListWidget *favoriteFilesList = nullptr;
    QListWidget *recentFilesList = nullptr;
    QLabel *openFileLabel = nullptr;
    QLabel *createNewLabel = nullptr;
    QTextBrowser *highligthsTextBrowser = nullptr;
    QTextBrowser *newsTextBrowser = nullptr;

signals:
    void openFile();
    void createNew();
    void openExistingFile(const QString &fileName);
    void editFavoriti();
    // Asks the main window to pick files to add to the favourites.
    void addFileFavoriti();
    void clearRecentFiles();

public slots:
    void ShowFavoriti();
    void ShowRecentFiles();
    void AggiornaFavoriti();
    void AggiornaRecentFiles();
    void RemoveFavoriteFile();
    void RemoveRecentFile();
    void AddRecentToFavoriti();
    void FileClicked(QListWidgetItem *item);
    void FilePressed(QListWidgetItem *item);
    void AggiornaNews();
    void AggiornaHighlight();
    void AggiornaDataUltimoAggiornamento();
    void AvviaAggiornamenti();
    void OpenLink(const QUrl &url);
    void AboutToActivate();

protected:
    void retranslateUi();
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fillList(QListWidget *list, int listNumber);
    // Fills a news pane from a cached channel; a pane that has no items to
    // show says why.
    void fillPane(QTextBrowser *browser, bool &itemsShown, const Rss2File &channel, int count, bool withDescription);
    static QString currentPath(const QListWidget *list);

    QAction *m_windowListAction = nullptr;
    QToolBar *m_listToolBar = nullptr;
    QAction *m_actRecent = nullptr;
    QAction *m_actFavorites = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_highlightsLabel = nullptr;
    QLabel *m_newsLabel = nullptr;
    QAction *m_actRemoveFavorite = nullptr;
    QAction *m_actEditList = nullptr;
    QAction *m_actAddToFavorites = nullptr;
    QAction *m_actRemoveRecent = nullptr;
    QAction *m_actRemoveAll = nullptr;
    QPointer<ZelmarPortal> m_portal;
    bool m_newsShown = false;
    bool m_highlightsShown = false;
};
