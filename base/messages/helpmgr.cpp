/*
 * Opens help pages in the system browser and builds the HTML page that lists the program's keys.
 * Topic and index requests go to the portal functions first; when these report failure, the page
 * address goes to ShowNotOpened, which shows it in the registered page viewer or, without one,
 * logs it. The key page is assembled from header and data rows by two stream operators that escape
 * their texts. Both kinds of page reach the screen through the single viewer set with
 * SetPageViewer, so that call has to come before help is requested.
 */
#include "base/messages/helpmgr.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>

#include "base/portal/iportal.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "base/common/zelkeysequence.h"

namespace {

// Holds the one viewer shared by SetPageViewer, ShowHelp and ShowNotOpened. It is returned by
// reference so that the setter can assign to it. Being a local static, it is created on first use,
// and it starts as an empty std::function; calling that would throw std::bad_function_call, which
// is why both users test it first.
HelpShortcuts::PageViewer &pageViewer()
{
    static HelpShortcuts::PageViewer viewer;
    return viewer;
}

// Looks the text up in the HelpShortcuts context at the moment of the call; Qt returns the source
// text when there is no translation.
QString tr(const char *text)
{
    return QCoreApplication::translate("HelpShortcuts", text);
}

QString keyText(const QKeySequence &sequence)
{
    // Backtab is the name X11 gives Shift+Tab: the page names the keys a
    // person presses.
    return sequence.toString(QKeySequence::NativeText)
        .replace(QStringLiteral("Shift+Backtab"), QStringLiteral("Shift+Tab"));
}

// A standard key can have several bindings on a platform; QKeySequence takes the primary one, so
// the page shows one per action. Without a binding the sequence and its text are empty, which the
// data row turns into "not assigned".
QString standardKey(QKeySequence::StandardKey key)
{
    return keyText(QKeySequence(key));
}

// The number selects one of the program's own shortcuts. GetHtml uses 0 to 15 once each, ordered
// by subject and not by number, so a changed number would put a description beside another key.
QString programKey(int number)
{
    return zelKeySequence::toString(number);
}

// The texts are the program's own, but keys and translations may hold
// characters that mean something in HTML.
QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// ---- HelpMgr ----

void HelpMgr::ShowTopic(const QString &topicId)
{
    if (!ZelmarPortal::OpenHelpTopicInBrowser(topicId, QString())) {
        // The address is built again from the same arguments as the failed attempt, and is passed
        // through AddPortalBaseQuery before it is shown. The index address in ShowIndex is shown
        // as it comes.
        QUrl address = ZelmarPortal::GetHelpTopicUrl(topicId, QString());
        ShowNotOpened(InternetPortal::AddPortalBaseQuery(address, false));
    }
}

void HelpMgr::ShowIndex()
{
    if (!ZelmarPortal::OpenHelpIndexInBrowser())
        ShowNotOpened(ZelmarPortal::GetHelpIndexUrl());
}

QString HelpMgr::GetNotOpenedHtml(const QUrl &address)
{
    // Encoding comes first, for a valid address, then escaping, for valid HTML: a query a=1&b=2
    // becomes a=1&amp;b=2, which a viewer reads back as the original both in the href and in the
    // visible text.
    const QString shown = address.toString(QUrl::FullyEncoded).toHtmlEscaped();
    // Both values are given to a single arg() call, which replaces all placeholders in one pass.
    // Inserted text is not scanned again, so percent codes in the address, such as %20, survive.
    // The address fills %2 in both places.
    return QStringLiteral("<html><body><p>%1</p><p><a href=\"%2\">%2</a></p></body></html>")
        .arg(QCoreApplication::translate("HelpMgr", "No web browser could be started to show the help page. "
                                                    "Its address is:")
                 .toHtmlEscaped(),
             shown);
}

void HelpMgr::ShowNotOpened(const QUrl &address)
{
    // Help that does nothing visible leaves the user guessing: the page's
    // address is shown in the program's own viewer, where it can be copied
    // into a browser of the user's choice.
    if (pageViewer()) {
        // There is no parent to pass, since ShowTopic and ShowIndex are not given a window.
        pageViewer()(nullptr, QCoreApplication::translate("HelpMgr", "Help"), GetNotOpenedHtml(address),
                     HelpShortcuts::PageKind::Note);
        return;
    }
    // The fully encoded form is plain ASCII, so qPrintable's conversion to the local 8-bit
    // encoding loses nothing. Its temporary buffer lives until the qWarning call ends.
    qWarning("No web browser could be started to show the help page %s",
             qPrintable(address.toString(QUrl::FullyEncoded)));
}

void HelpMgr::ShowShorcutHelp(QWidget *parent)
{
    HelpShortcuts::ShowHelp(parent);
}

// ---- HelpShortcuts ----

QTextStream &operator<<(QTextStream &stream, const HelpShortcuts::HeaderRow &row)
{
    // The class selects the bold type and the spacing defined in the style block of GetHtml.
    stream << "<tr class=\"header\">" << '\n';
    stream << "<td>" << html(row.section) << "</td>" << '\n';
    stream << "<td>" << html(row.column) << "</td>" << '\n';
    stream << "</tr>" << '\n';
    return stream;
}

QTextStream &operator<<(QTextStream &stream, const HelpShortcuts::DataRow &row)
{
    stream << "<tr>" << '\n';
    // An empty key text is a normal case, from an action with no binding on this platform. Its
    // cell omits the keysequence class, so "not assigned" is not set in bold like a real key.
    if (!row.keyText.isEmpty())
        stream << "<td class=\"keysequence\">" << html(row.keyText) << "</td>" << '\n';
    else
        stream << "<td>" << html(tr("not assigned")) << "</td>" << '\n';
    stream << "<td>" << html(row.description) << "</td>" << '\n';
    stream << "</tr>" << '\n';
    return stream;
}

QString HelpShortcuts::GetTitle()
{
    return tr("Short-cut Keys");
}

// Builds the page anew on each call, so it follows the current translations and key bindings.
// Standard keys come from Qt's platform theme, so the application object must already exist. Every
// row has two cells, and each section starts with a HeaderRow inside the same table.
QString HelpShortcuts::GetHtml()
{
    using Row = DataRow;
    QString page;
    QTextStream out(&page);
    out << "<html>" << '\n' << "<head>" << '\n';
    out << "<title>" << '\n' << html(GetTitle()) << '\n' << "</title>" << '\n';
    out << "<style type=\"text/css\">" << '\n'
        << ".header { font-weight: bold; }" << '\n'
        << ".keysequence { font-weight: bold; padding-right: 1em;}" << '\n'
        << "tr.header td { padding-top: 1em; padding-bottom: 0.2em;}" << '\n'
        << "</style>" << '\n';
    out << "</head>" << '\n' << "<body>" << '\n';
    out << "<h1>" << '\n' << html(GetTitle()) << '\n' << "</h1>" << '\n';
    out << "<table>" << '\n';

    const QString description = tr("Description");
    QString alt = keyText(QKeySequence(Qt::ALT));
    // A modifier without a key is written with a trailing plus, such as "Alt+". Removing it gives
    // "Alt", and the mouse row below then reads "Alt Left click". Where the native text is a
    // symbol with no plus, the loop does nothing.
    while (alt.endsWith(QLatin1Char('+')))
        alt.chop(1);

    out << HeaderRow{tr("Accounting Keys"), description};
    out << Row{programKey(0), tr("Perform simple recheck.")};
    out << Row{programKey(1), tr("Perform global recheck.")};
    out << Row{programKey(4), tr("This key executes different functions depending on the column the user is "
                                 "working on. The functions are explained in the information window.")};
    out << Row{alt + QLatin1Char(' ') + tr("Left click"),
               tr("Display the Extract rows table or the Account card table when clicking on an account number.")};
    out << Row{QStringLiteral(". (%1)").arg(tr("Full stop/Period")), tr("On a date column insert the current date.")};

    out << HeaderRow{tr("Editing Keys"), description};
    // The two-key constructor is used here to list alternatives: its text joins the keys with a
    // comma, as in "Enter, Tab". The row for Backspace and Space does the same.
    out << Row{keyText(QKeySequence(Qt::Key_Enter, Qt::Key_Tab)), tr("Confirming keyed-in text and advance one cell.")};
    out << Row{keyText(QKeySequence(Qt::ALT | Qt::Key_Enter)), tr("Confirming keyed-in text and advance one row.")};
    out << Row{keyText(QKeySequence(Qt::SHIFT | Qt::Key_Tab)), tr("Confirming keyed-in text and return to previous cell.")};
    out << Row{keyText(zelKeySequence::getEditKey()), tr("Edit content of cell.")};
    out << Row{tr("Double click"), tr("Edit content of cell. Under the program options you can select to edit "
                                      "content of cell with a single click.")};
    out << Row{keyText(QKeySequence(Qt::Key_Backspace, Qt::Key_Space)), tr("Delete content of current cell and edit the content.")};
    out << Row{keyText(QKeySequence(Qt::Key_Backspace)), tr("Delete preceding character.")};
    out << Row{keyText(QKeySequence(Qt::Key_Delete)), tr("Delete subsequent characters.")};
    out << Row{standardKey(QKeySequence::Copy), tr("Copy selected text or cells.")};
    out << Row{standardKey(QKeySequence::Paste), tr("Paste copied text or cells.")};
    // Taken from the platform's binding, while the Delete row further up names a fixed key; the
    // two may show the same text.
    out << Row{standardKey(QKeySequence::Delete), tr("Delete content of selection.")};
    out << Row{standardKey(QKeySequence::DeleteEndOfLine), tr("Delete text from the cursor point to the end of the cell.")};
    out << Row{programKey(2), tr("Copy previous cell from same column.")};
    out << Row{programKey(3), tr("Copy previous cell from same column and advance one cell.")};
    out << Row{programKey(7), tr("Copy selected rows.")};
    out << Row{programKey(9), tr("Insert copied rows.")};
    out << Row{programKey(8), tr("Delete selected rows.")};
    out << Row{programKey(5), tr("Insert rows before position of cursor.")};
    out << Row{programKey(6), tr("Add one row below position of cursor.")};

    out << HeaderRow{tr("Moving keys"), description};
    out << Row{standardKey(QKeySequence::MoveToPreviousChar), tr("Scroll towards left.")};
    out << Row{standardKey(QKeySequence::MoveToNextChar), tr("Scroll towards right.")};
    out << Row{standardKey(QKeySequence::MoveToPreviousLine), tr("Scroll up.")};
    out << Row{standardKey(QKeySequence::MoveToNextLine), tr("Scroll down.")};
    out << Row{standardKey(QKeySequence::MoveToPreviousPage), tr("Scroll up one screen page.")};
    out << Row{standardKey(QKeySequence::MoveToNextPage), tr("Scroll down one screen page.")};
    out << Row{keyText(QKeySequence(Qt::Key_Home)), tr("Scroll to beginning of row.")};
    out << Row{keyText(QKeySequence(Qt::Key_End)), tr("Scroll to end of row.")};
    out << Row{keyText(QKeySequence(Qt::CTRL | Qt::Key_Home)), tr("Scroll to top-left angle of table.")};
    out << Row{keyText(QKeySequence(Qt::CTRL | Qt::Key_End)), tr("Scroll to bottom-right angle of table.")};
    out << Row{standardKey(QKeySequence::MoveToPreviousWord), tr("Moves towards left to the edge of the current data region.")};
    out << Row{standardKey(QKeySequence::MoveToNextWord), tr("Moves towards right to the edge of the current data region.")};
    out << Row{keyText(QKeySequence(Qt::ALT | Qt::Key_Up)), tr("Moves up to the edge of the current data region.")};
    out << Row{keyText(QKeySequence(Qt::ALT | Qt::Key_Down)), tr("Moves down to the edge of the current data region.")};
    out << Row{programKey(13), tr("Next view.")};
    out << Row{programKey(15), tr("Previous view.")};
    out << Row{programKey(12), tr("Next table.")};
    out << Row{programKey(14), tr("Previous table.")};
    out << Row{standardKey(QKeySequence::NextChild), tr("Next window.")};
    out << Row{standardKey(QKeySequence::PreviousChild), tr("Previous window.")};
    out << Row{programKey(10), tr("Scroll to desired row by keying in row number in active window.")};
    out << Row{programKey(11), tr("Go to original row.")};

    out << HeaderRow{tr("Selection Keys"), description};
    out << Row{standardKey(QKeySequence::SelectPreviousPage), tr("Select column moving upwards, page by page.")};
    out << Row{standardKey(QKeySequence::SelectNextPage), tr("Select column moving downwards, page by page.")};
    out << Row{standardKey(QKeySequence::SelectPreviousChar), tr("Select row to left.")};
    out << Row{standardKey(QKeySequence::SelectNextChar), tr("Select row to right.")};
    out << Row{standardKey(QKeySequence::SelectPreviousLine), tr("Select upper column.")};
    out << Row{standardKey(QKeySequence::SelectNextLine), tr("Select lower column.")};
    out << Row{keyText(QKeySequence(Qt::SHIFT | Qt::Key_Home)), tr("Select back to start of row.")};
    out << Row{keyText(QKeySequence(Qt::SHIFT | Qt::Key_End)), tr("Select forward to end of row.")};
    out << Row{keyText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Home)), tr("Select back to top of table.")};
    out << Row{keyText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_End)), tr("Select forward to end of table.")};
    out << Row{standardKey(QKeySequence::SelectAll), tr("Select entire table.")};

    out << HeaderRow{tr("Other Keys"), description};
    out << Row{standardKey(QKeySequence::Close), tr("Close active window.")};
    out << Row{standardKey(QKeySequence::Quit), tr("Exit program.")};
    out << Row{standardKey(QKeySequence::New), tr("New file.")};
    out << Row{standardKey(QKeySequence::Save), tr("Save.")};
    out << Row{standardKey(QKeySequence::Open), tr("Open.")};
    out << Row{standardKey(QKeySequence::Print), tr("Print.")};
    out << Row{keyText(QKeySequence(Qt::Key_Escape)), tr("Cancel operation.")};
    out << Row{standardKey(QKeySequence::Undo), tr("Undo operation.")};
    out << Row{standardKey(QKeySequence::Redo), tr("Redo operation.")};
    out << Row{standardKey(QKeySequence::Find), tr("Find.")};
    out << Row{standardKey(QKeySequence::FindNext), tr("Find next.")};
    out << Row{standardKey(QKeySequence::Bold), tr("Bold text.")};
    out << Row{standardKey(QKeySequence::Italic), tr("Italic text.")};
    out << Row{standardKey(QKeySequence::HelpContents), tr("View help.")};

    // In this section the right-hand column holds keys instead of a description: the left cell
    // names a key, the right one the fn combination that replaces it.
    out << HeaderRow{tr("MacBook keyboard"), tr("Is performed by")};
    const QString fn = QStringLiteral("fn");
    out << Row{keyText(QKeySequence(Qt::Key_Delete)), fn + keyText(QKeySequence(Qt::Key_Backspace))};
    out << Row{keyText(QKeySequence(Qt::Key_Home)), fn + keyText(QKeySequence(Qt::Key_Left))};
    out << Row{keyText(QKeySequence(Qt::Key_End)), fn + keyText(QKeySequence(Qt::Key_Right))};
    out << Row{keyText(QKeySequence(Qt::Key_PageUp)), fn + keyText(QKeySequence(Qt::Key_Up))};
    out << Row{keyText(QKeySequence(Qt::Key_PageDown)), fn + keyText(QKeySequence(Qt::Key_Down))};

    out << "</table>" << '\n' << "</body>" << '\n' << "</html>" << '\n';
    out.flush();
    return page;
}

// Replaces any earlier viewer. Passing an empty function returns to the initial state, in which
// ShowNotOpened logs and ShowHelp has no effect.
void HelpShortcuts::SetPageViewer(PageViewer viewer)
{
    pageViewer() = std::move(viewer);
}

void HelpShortcuts::ShowHelp(QWidget *parent)
{
    // The page is built only when there is a viewer to take it. PageKind::Page marks it as a full
    // page, unlike the Note sent by ShowNotOpened.
    if (pageViewer())
        pageViewer()(parent, GetTitle(), GetHtml(), PageKind::Page);
}
