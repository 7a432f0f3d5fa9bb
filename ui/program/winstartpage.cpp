/*
 * Builds the start page in code and keeps it in step with the program settings and the news
 * portal. The constructor creates the widgets, fills them from the stored lists and cached
 * channels, and then connects the signals that refill them. Changes to a file list go to the
 * settings first and reach the page through their change signal; news takes the same kind of path
 * through the portal's update signals. Opening, creating and list editing are only emitted as
 * signals for the owner to carry out. Settings and portal may both be absent, so they are tested
 * before use.
 */
#include "ui/program/winstartpage.h"

#include "base/common/toolmgr.h"
#include "base/portal/iportal.h"
#include "base/portal/rss2.h"
#include "base/settings/impostazionibase.h"
#include "system/cdate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Four seconds. The constructor reads the value when it starts the timer, so a change affects only
// pages created afterwards.
int WinStartPage::UpdateDelayMs = 4000;

namespace {

// The descr rule overrides the general margin: titles keep 5px below them, while a summary gets a
// full 1em that sets it apart from the next item.
const char *const kBrowserStyle = "p { font-size: large; margin: 0px 0px 5px 0px;} p.descr {margin: 0px 0px 1em 0px;}";

// Looked up anew at each call and possibly null, so callers test the result before using it.
ImpostazioniBase *settings()
{
    return ToolMgr::impostazioniBase;
}

QFrame *line(Qt::Orientation orientation, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QToolBar *pageToolBar(QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setProperty("winStart", true);
    return bar;
}

QTextBrowser *newsBrowser(QWidget *parent, const char *name)
{
    auto *browser = new QTextBrowser(parent);
    browser->setObjectName(QLatin1String(name));
    browser->setFrameShape(QFrame::NoFrame);
    browser->setAcceptDrops(false);
    browser->setTabChangesFocus(true);
    // With links not opened by the widget, a click only emits anchorClicked, which the constructor
    // connects to OpenLink. Otherwise the pane would try to load the target in place of the news.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->document()->setDefaultStyleSheet(QLatin1String(kBrowserStyle));
    return browser;
}

QListWidget *fileList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setFrameShape(QFrame::NoFrame);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list shows its own actions as the context menu, so the order in which the constructor
    // adds them is the order of the menu.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}

// Only web links are offered: anything else a feed names (javascript:,
// file:, data:) is dropped.
bool isWebLink(const QString &link)
{
    // Strict parsing makes a malformed address invalid instead of repairing it. An empty link, or
    // one without a scheme such as "news/1.html", is refused as well, and its title is then shown
    // without a link.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A feed's title or description as the page shows it. The feed's XML
// carries HTML, so an entity of that HTML ("&amp;", "&#233;") arrives here
// still encoded once more: made plain, its entities are decoded once, so a
// person reads "&" and "é", and the result is escaped again for the page,
// so that decoded markup ("&lt;b&gt;") is shown as text and never acted on.
QString feedText(const QString &html, const QString &link)
{
    QString text = HtmlUtils::HtmlToPlainString(html, link);
    // The plain text holds no tag any more; only its entities are left for
    // the HTML reader to resolve.
    if (text.contains(QLatin1Char('&')))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // Traced for "&lt;b&gt;": the entities are resolved to "<b>", and escaping turns that into
    // "&lt;b&gt;" again, which the page displays as the characters <b>.
    return text.toHtmlEscaped();
}

// Builds the paragraphs of up to count items: a negative count takes all of them, 0 takes none. No
// items give an empty string, which fillPane uses to tell that there is nothing to show.
QString channelHtml(const Rss2File &file, int count, bool withDescription)
{
    QString html;
    int written = 0;
    const QList<Rss2Item> items = file.GetChannel().GetItemList();
    for (const Rss2Item &item : items) {
        if (count >= 0 && written >= count)
            break;
        // Trimmed first, so that blanks or line breaks around the address reach neither the check
        // in isWebLink nor the href attribute.
        const QString link = item.GetLink().trimmed();
        const QString title = feedText(item.GetTitle(), link);
        // Both placeholders are filled in one pass, so that a "%2" inside
        // the link cannot pull the title into the attribute.
        if (isWebLink(link))
            html += QStringLiteral("<p class=\"title\"><a title=\"%1\" href=\"%1\" style=\"text-decoration:none\">%2</a></p>")
                        .arg(link.toHtmlEscaped(), title);
        else
            html += QStringLiteral("<p class=\"title\">%1</p>").arg(title);
        ++written;
        if (!withDescription)
            continue;
        html += QStringLiteral("<p class=\"descr\">");
        const QDate date = item.GetPubDate();
        // An item timed at exactly 00:00 gets no date. One at 14:30 gets its date in the system's
        // short format before the summary, without the time.
        if (date.isValid() && item.GetPubTime() != QTime(0, 0))
            html += QLocale::system().toString(date, QLocale::ShortFormat).toHtmlEscaped() + QStringLiteral(" - ");
        html += feedText(item.GetDescription(), link);
        html += QStringLiteral("</p>");
    }
    return html;
}

} // namespace

WinStartPage::WinStartPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WinStartPage"));
    QPalette white = palette();
    // All colour groups are set, so the page stays white when its window is inactive or disabled
    // as well.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        white.setColor(QPalette::ColorGroup(group), QPalette::Base, Qt::white);
        white.setColor(QPalette::ColorGroup(group), QPalette::Window, Qt::white);
    }
    setPalette(white);
    setAutoFillBackground(true);

    m_windowListAction = new QAction(this);
    // Checkable, so that AboutToActivate can tick the entry when the page becomes the active one.
    m_windowListAction->setCheckable(true);
    connect(m_windowListAction, &QAction::triggered, this, [this]() {
        show();
        setFocus();
    });

    // Left column: the file lists and the links above the highlights.
    m_listToolBar = pageToolBar(this);
    m_listToolBar->setProperty("winStartActive", true);
    m_actRecent = m_listToolBar->addAction(QString());
    m_actRecent->setCheckable(true);
    m_listToolBar->addSeparator();
    m_actFavorites = m_listToolBar->addAction(QString());
    m_actFavorites->setCheckable(true);
    for (QAction *action : {m_actRecent, m_actFavorites})
        if (QWidget *button = m_listToolBar->widgetForAction(action))
            button->setCursor(Qt::PointingHandCursor);

    m_stack = new QStackedWidget(this);
    favoriteFilesList = fileList(m_stack, "favoriteFilesList");
    recentFilesList = fileList(m_stack, "recentFilesList");
    // The order fixes the indexes: ShowFavoriti selects 0 and ShowRecentFiles selects 1, so the
    // two additions must not be swapped without changing both.
    m_stack->addWidget(favoriteFilesList);
    m_stack->addWidget(recentFilesList);

    openFileLabel = new QLabel(this);
    createNewLabel = new QLabel(this);
    for (QLabel *label : {openFileLabel, createNewLabel}) {
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    }
    openFileLabel->setObjectName(QStringLiteral("openFileLabel"));
    createNewLabel->setObjectName(QStringLiteral("createNewLabel"));

    QToolBar *highlightsBar = pageToolBar(this);
    m_highlightsLabel = new QLabel(highlightsBar);
    highlightsBar->addWidget(m_highlightsLabel);
    highligthsTextBrowser = newsBrowser(this, "highligthsTextBrowser");

    QToolBar *newsBar = pageToolBar(this);
    m_newsLabel = new QLabel(newsBar);
    newsBar->addWidget(m_newsLabel);
    newsTextBrowser = newsBrowser(this, "newsTextBrowser");

    auto *filesPart = new QVBoxLayout;
    filesPart->addWidget(m_listToolBar);
    filesPart->addWidget(line(Qt::Horizontal, this));
    filesPart->addWidget(m_stack);
    filesPart->addWidget(openFileLabel);
    filesPart->addWidget(createNewLabel);
    auto *left = new QVBoxLayout;
    // Stretch 0 here against 1 for the highlights gives the spare height of the column to the
    // highlights pane.
    left->addLayout(filesPart, 0);
    left->addWidget(highlightsBar);
    left->addWidget(line(Qt::Horizontal, this));
    left->addWidget(highligthsTextBrowser, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(newsBar);
    right->addWidget(line(Qt::Horizontal, this));
    right->addWidget(newsTextBrowser, 1);
    auto *row = new QHBoxLayout(this);
    // The stretches 30 and 60 give the left column about a third of the width and the news two
    // thirds.
    row->addLayout(left, 30);
    row->addWidget(line(Qt::Vertical, this));
    row->addLayout(right, 60);

    setTabOrder(openFileLabel, createNewLabel);
    setTabOrder(createNewLabel, highligthsTextBrowser);
    setTabOrder(highligthsTextBrowser, newsTextBrowser);

    // Context menus, in the order shown.
    m_actRemoveFavorite = new QAction(favoriteFilesList);
    m_actEditList = new QAction(favoriteFilesList);
    auto *favSeparator = new QAction(favoriteFilesList);
    favSeparator->setSeparator(true);
    favoriteFilesList->addActions({m_actRemoveFavorite, favSeparator, m_actEditList});
    m_actAddToFavorites = new QAction(recentFilesList);
    m_actRemoveRecent = new QAction(recentFilesList);
    m_actRemoveAll = new QAction(recentFilesList);
    auto *recentSeparator = new QAction(recentFilesList);
    recentSeparator->setSeparator(true);
    recentFilesList->addActions({m_actAddToFavorites, m_actRemoveRecent, recentSeparator, m_actRemoveAll});
    connect(m_actRemoveFavorite, &QAction::triggered, this, &WinStartPage::RemoveFavoriteFile);
    // Connected signal to signal: the page only passes the request on, as it does for the removal
    // of all recent files below.
    connect(m_actEditList, &QAction::triggered, this, &WinStartPage::editFavoriti);
    connect(m_actAddToFavorites, &QAction::triggered, this, &WinStartPage::AddRecentToFavoriti);
    connect(m_actRemoveRecent, &QAction::triggered, this, &WinStartPage::RemoveRecentFile);
    connect(m_actRemoveAll, &QAction::triggered, this, &WinStartPage::clearRecentFiles);

    for (QListWidget *list : {favoriteFilesList, recentFilesList}) {
        // Activation covers the keyboard, while a press lets a single left click open the file.
        // Both end in FileClicked.
        connect(list, &QListWidget::itemActivated, this, &WinStartPage::FileClicked);
        connect(list, &QListWidget::itemPressed, this, &WinStartPage::FilePressed);
    }
    for (QTextBrowser *browser : {highligthsTextBrowser, newsTextBrowser})
        connect(browser, &QTextBrowser::anchorClicked, this, &WinStartPage::OpenLink);

    // Kept in a QPointer, so the tests of m_portal also hold if the portal is destroyed before the
    // page.
    m_portal = ZelmarPortal::Instance();
    AggiornaFavoriti();
    AggiornaRecentFiles();
    AggiornaNews();
    AggiornaHighlight();

    // Value 0 of the layout setting chooses the list: "1" means favourites, and anything else, an
    // empty value included, means recent files. The Show methods also write the setting back,
    // which leaves the choice as it was.
    if (GetSetting(0) == QLatin1String("1"))
        ShowFavoriti();
    else
        ShowRecentFiles();
    connect(m_actRecent, &QAction::triggered, this, &WinStartPage::ShowRecentFiles);
    connect(m_actFavorites, &QAction::triggered, this, &WinStartPage::ShowFavoriti);
    connect(openFileLabel, &QLabel::linkActivated, this, &WinStartPage::openFile);
    connect(createNewLabel, &QLabel::linkActivated, this, &WinStartPage::createNew);

    if (ImpostazioniBase *s = settings()) {
        // Queued, because refilling deletes the list items. A direct call could run while a press
        // or activation of one of those items is still being handled, and would pull the item away
        // under it.
        connect(s, &ImpostazioniBase::ListaUltimiFilesChanged, this, &WinStartPage::AggiornaFavoriti, Qt::QueuedConnection);
        connect(s, &ImpostazioniBase::ListaUltimiFilesChanged, this, &WinStartPage::AggiornaRecentFiles,
                Qt::QueuedConnection);
    }
    if (m_portal) {
        // Each update signal both refills its pane and stamps today's date. Starting a request
        // does not stamp it, so without a signal from the portal the next page created asks again.
        connect(m_portal, &ZelmarPortal::newsUpdated, this, &WinStartPage::AggiornaNews);
        connect(m_portal, &ZelmarPortal::newsUpdated, this, &WinStartPage::AggiornaDataUltimoAggiornamento);
        connect(m_portal, &ZelmarPortal::highlightsUpdated, this, &WinStartPage::AggiornaHighlight);
        connect(m_portal, &ZelmarPortal::highlightsUpdated, this, &WinStartPage::AggiornaDataUltimoAggiornamento);
    }

    // Once a day, and only when the user lets the program fetch news (not
    // in a run started without network).
    if (settings() && settings()->dateLastChannelsUpdate != CDate::DataOggi())
        QTimer::singleShot(UpdateDelayMs, this, &WinStartPage::AvviaAggiornamenti);

    // Comes last because it sets texts on widgets and actions created all through the constructor.
    retranslateUi();
}

// Sets all translated texts of the fixed widgets. It runs at creation and again at each language
// change, so it must only set values and never create or connect anything.
void WinStartPage::retranslateUi()
{
    const QString title = tr("Start page");
    setWindowTitle(title);
    m_windowListAction->setText(title);
    m_actRecent->setText(tr("Recent files"));
    m_actFavorites->setText(tr("Favorites"));
    // The markup and the visible words are translated separately, the words going in at %1. The
    // href merely makes the label clickable: linkActivated is connected to a signal that does not
    // take the address.
    openFileLabel->setText(tr("<a href=\"openfile\" style=\"font-size: large; text-decoration:none\">%1</a>")
                               .arg(tr("Open file...")));
    createNewLabel->setText(tr("<a href=\"createnew\" style=\"font-size: large; text-decoration:none\">%1</a>")
                                .arg(tr("Create new...")));
    m_highlightsLabel->setText(tr("Highlights"));
    m_newsLabel->setText(tr("News"));
    m_actRemoveFavorite->setText(tr("Remove"));
    m_actEditList->setText(tr("Edit list..."));
    m_actAddToFavorites->setText(tr("Add to favorites"));
    m_actRemoveRecent->setText(tr("Remove"));
    m_actRemoveAll->setText(tr("Remove all"));

    // Each button as wide as its text in bold, so that neither changes
    // width when it turns bold or normal.
    for (QAction *action : {m_actRecent, m_actFavorites}) {
        QWidget *button = m_listToolBar->widgetForAction(action);
        if (!button)
            continue;
        QFont bold = button->font();
        bold.setBold(true);
        button->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(action->text()) + 5);
    }
}

// ---- settings ------------------------------------------------------------

QString WinStartPage::GetSetting(int index)
{
    if (index < 0 || !settings())
        return QString();
    const QStringList values = settings()->startPageSettings.split(QLatin1Char(' '));
    // QStringList::value gives an empty string for an index past the end, so a value never stored
    // reads the same as an empty one.
    return values.value(index);
}

// Rewrites the whole space-separated string. From "1", storing "x" at index 2 pads the gap and
// gives "1", "", "x", joined with two spaces between 1 and x. Storing "0" there afterwards drops
// the "0" and then the empty value, which leaves "1". A value must not contain a space itself, or
// it would be split when read.
void WinStartPage::SetSetting(int index, const QString &value)
{
    Q_ASSERT(index >= 0);
    if (index < 0 || !settings())
        return;
    QStringList values = settings()->startPageSettings.split(QLatin1Char(' '));
    if (settings()->startPageSettings.isEmpty())
        values.clear();
    while (values.size() <= index)
        values.append(QString());
    values[index] = value;
    // A dropped "0" reads back as empty, so readers must treat "0" and empty alike, as the
    // constructor does for index 0.
    while (!values.isEmpty() && (values.last().isEmpty() || values.last() == QLatin1String("0")))
        values.removeLast();
    settings()->startPageSettings = values.join(QLatin1Char(' '));
}

// ---- lists ---------------------------------------------------------------

void WinStartPage::ShowFavoriti()
{
    m_stack->setCurrentIndex(0);
    // The buttons belong to no exclusive group, so the other one is unticked by hand. Clicking the
    // button that is already active toggles it off first; ticking it again below keeps it marked.
    for (QAction *action : m_listToolBar->actions())
        action->setChecked(false);
    m_actFavorites->setChecked(true);
    SetSetting(0, QStringLiteral("1"));
}

void WinStartPage::ShowRecentFiles()
{
    m_stack->setCurrentIndex(1);
    for (QAction *action : m_listToolBar->actions())
        action->setChecked(false);
    m_actRecent->setChecked(true);
    // Stored at the end of the string, this "0" is trimmed away by SetSetting, and the empty value
    // then read still selects the recent files.
    SetSetting(0, QStringLiteral("0"));
}

// Rebuilds a list from the settings. Clearing comes before the checks, so that missing settings
// leave an empty list and not an outdated one; it also drops the current item, and the menu
// actions do nothing until another is chosen.
void WinStartPage::fillList(QListWidget *list, int listNumber)
{
    list->clear();
    const ImpostazioniBase *s = settings();
    if (!s || !s->recentUsedFileList)
        return;
    const QBrush link = QApplication::palette().brush(QPalette::Current, QPalette::Link);
    for (const QString &path : s->ListaFileUltimiUsati_Get(listNumber)) {
        // Passing the list as parent appends the item and makes the list its owner. Only the file
        // name is visible, so files of the same name in different folders are told apart by the
        // tooltip.
        auto *item = new QListWidgetItem(QFileInfo(path).fileName(), list);
        item->setToolTip(path);
        // The full path is kept here, and it is this value, not the visible text, that opening,
        // removing and adding use.
        item->setData(Qt::UserRole, path);
        item->setForeground(link);
    }
}

void WinStartPage::AggiornaFavoriti()
{
    fillList(favoriteFilesList, ImpostazioniBase::ListFavorites);
}

void WinStartPage::AggiornaRecentFiles()
{
    fillList(recentFilesList, ImpostazioniBase::ListRecentFiles);
}

QString WinStartPage::currentPath(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Changes only the settings; the visible list follows through ListaUltimiFilesChanged. A right
// press makes the item under the mouse current before the menu opens, so the action applies to
// that item.
void WinStartPage::RemoveFavoriteFile()
{
    const QString path = currentPath(favoriteFilesList);
    if (!path.isEmpty() && settings())
        settings()->ListaFileUltimiUsati_Remove(ImpostazioniBase::ListFavorites, path);
}

void WinStartPage::RemoveRecentFile()
{
    const QString path = currentPath(recentFilesList);
    if (!path.isEmpty() && settings())
        settings()->ListaFileUltimiUsati_Remove(ImpostazioniBase::ListRecentFiles, path);
}

// The path is added to the favourites and stays among the recent files.
void WinStartPage::AddRecentToFavoriti()
{
    const QString path = currentPath(recentFilesList);
    if (!path.isEmpty() && settings())
        settings()->ListaFileUltimiUsati_Add(ImpostazioniBase::ListFavorites, path);
}

void WinStartPage::FileClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    if (!path.isEmpty())
        emit openExistingFile(path);
}

void WinStartPage::FilePressed(QListWidgetItem *item)
{
    // itemPressed comes for every mouse button. Without this test the right press that opens the
    // context menu would open the file too.
    if (QApplication::mouseButtons() & Qt::LeftButton)
        FileClicked(item);
}

// ---- news ----------------------------------------------------------------

QString WinStartPage::RssToHtml(const Rss2File &file, int count)
{
    return channelHtml(file, count, true);
}

QString WinStartPage::RssTeaserToHtml(const Rss2File &file, int count)
{
    return channelHtml(file, count, false);
}

// The reasons are tested from the most specific to the most general: a run without network is
// named even if fetching is also switched off in the options, and the last text remains when
// neither applies.
QString WinStartPage::EmptyPaneText(bool channelRead)
{
    if (channelRead)
        return tr("Nothing new.");
    if (ImpostazioniBase::IsNetworkOffForRun())
        return tr("No news: the program was started without network.");
    const ImpostazioniBase *s = ToolMgr::impostazioniBase;
    if (s && !s->downloadNews)
        return tr("No news: fetching news is switched off in the program options.");
    return tr("No news yet: none could be fetched from the internet so far.");
}

// Items replace the content and set itemsShown. A valid channel without items shows "Nothing new."
// even over older items. An invalid channel leaves items that are on show alone, and otherwise
// gives the reason from EmptyPaneText. The flag belongs to the pane, so each pane must pass its
// own.
void WinStartPage::fillPane(QTextBrowser *browser, bool &itemsShown, const Rss2File &channel, int count,
                            bool withDescription)
{
    const bool valid = channel.IsValid();
    const QString html = !valid ? QString() : withDescription ? RssToHtml(channel, count) : RssTeaserToHtml(channel, count);
    if (!html.isEmpty()) {
        browser->setHtml(html);
        itemsShown = true;
    } else if (valid || !itemsShown) {
        // A cache that holds no feed leaves shown items as they were; an
        // empty area says why it is empty.
        browser->setHtml(QStringLiteral("<p class=\"descr\" style=\"color: gray\">%1</p>")
                             .arg(EmptyPaneText(valid).toHtmlEscaped()));
        itemsShown = false;
    }
    // Scrolls the pane back to its first line, also when its content was left as it was.
    browser->moveCursor(QTextCursor::Start);
}

void WinStartPage::AggiornaNews()
{
    // The news shows at most 8 items because each carries a summary; the highlights take up to 24,
    // as they are titles only.
    fillPane(newsTextBrowser, m_newsShown, m_portal ? m_portal->GetNews() : Rss2File(), 8, true);
}

void WinStartPage::AggiornaHighlight()
{
    fillPane(highligthsTextBrowser, m_highlightsShown, m_portal ? m_portal->GetHighlight() : Rss2File(), 24, false);
}

// The constructor compares this date with today's and starts no timer when they match, so a page
// created later the same day makes do with the cache.
void WinStartPage::AggiornaDataUltimoAggiornamento()
{
    if (settings())
        settings()->dateLastChannelsUpdate = CDate::DataOggi();
}

void WinStartPage::AvviaAggiornamenti()
{
    // A run without network, or a user who does not want news, shows what
    // the cache holds and asks for nothing.
    if (!m_portal || !settings() || !settings()->IsDownloadNews())
        return;
    // The results are not read here: the panes are refilled when the portal emits newsUpdated and
    // highlightsUpdated.
    m_portal->UpdateNews();
    m_portal->UpdateHighlight();
}

void WinStartPage::OpenLink(const QUrl &url)
{
    // The portal opens only its own addresses; anything else is ignored.
    InternetPortal::OpenInBrowser(url);
}

void WinStartPage::AboutToActivate()
{
    m_windowListAction->setChecked(true);
}

// A plain QWidget subclass does not draw a background or border from a style sheet by itself.
// Drawing PE_Widget through the style makes such rules take effect.
void WinStartPage::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void WinStartPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Asks for the channels again after a language change, whatever the date of the last
        // update, since that date is tested only in the constructor.
        AvviaAggiornamenti();
        return;
    }
    QWidget::changeEvent(event);
}
