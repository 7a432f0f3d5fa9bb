/*
 * Offers a list of proposals under a line editor and completes the typed text from it. A change of
 * the text, or of the part the cursor stands in, leads to updateList, which refills the model
 * through the action, sizes the pop-up and lets SetAutoCompletion mark a matching row and lengthen
 * the text. Keys reach editorKeyPress through the event filter before the editor sees them, and
 * popupSelectionChanged writes a selected row back. m_segments and m_segmentIndex hold the split
 * text between these steps. Connections are cut around many of the class's own writes, so that
 * these do not start a new round.
 */
#include "ui/widgets/zelcompleter.h"

#include "base/app/imainwindow.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/stileriga.h"
#include "base/document/zelaction.h"
#include "base/itemmodels/smartlistmodel.h"
#include "base/settings/impostazionibase.h"
#include "system/csystem.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {
const QEvent::Type kCompletionDoneEvent = QEvent::Type(QEvent::User); // 1000
// The most rows the pop-up shows at once (see resizePopupHeight).
constexpr int kShownRows = 7;
}

ZelCompleter::ZelCompleter(ZelLineEdit *editor, const TipoColonna &column, const QString &, int tableType, int row,
                           ZelAction *action)
    : m_editor(editor)
    , m_column(column)
    , m_tableType(tableType)
    , m_row(row)
    , m_action(action)
{
    m_parts = m_action && m_action->IsCampoConParti(tableType, column.nrCampoDati);
    m_valueType = column.defCampo.tipoValore;

    // The main window frames the pop-up; without one (a test, a dialog of
    // a batch tool) the editor's own window does.
    m_mainWindow = Ru2App::MainWindow ? Ru2App::MainWindow->asWidget() : nullptr;
    if (!m_mainWindow)
        m_mainWindow = editor->window();

    m_popup = new ZelTableView(m_mainWindow);
    m_popup->setPopupStyle();
    m_popup->setMaximumHeight(150);
    // The policy before the proxy: a widget hands its focus policy on to
    // its focus proxy, and the editor must keep taking focus by a click.
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->setFocusProxy(editor);
    m_popup->installEventFilter(this);
    m_popup->hide();

    m_model = new SmartListModel(m_popup);
    m_model->setFont(StileRiga::GetFont(0, 100));
    // The columns take the widths of the rows shown, not of every proposal
    // of a list of thousands; a scroll that shows wider ones widens them.
    m_model->setMeasureShownRowsOnly(true);
    // These proposals are loaded once here; for this type updateList neither clears nor refills
    // the model.
    if (m_valueType == TVC_Bool && m_action)
        m_action->GetSmartFills_Bool(*m_model);
    m_popup->setModel(m_model);
    m_popup->verticalHeader()->setDefaultSectionSize(m_model->getFontHeigth());

    // Has to follow setModel, which gives the view the selection model this connects to.
    setSelectionChangeEvent(true);
    connect(m_popup, &QAbstractItemView::clicked, this, &ZelCompleter::popupClicked);
    connect(m_popup->verticalScrollBar(), &QScrollBar::valueChanged, this, &ZelCompleter::measureShownRows);

    m_separator = m_action && m_action->IsSmartFillSeparatorMinus() ? QLatin1Char('-') : QLatin1Char(':');
    m_autoComplete = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->autoCompleteEdit : true;

    // The cursor is not watched yet: parentEditTextSetted turns that on for fields with parts once
    // the first list stands.
    setTextEditedEvent(true);
    setEditTextSettedEvent(true);
    editor->installEventFilter(this);
}

ZelCompleter::~ZelCompleter()
{
    if (m_editor) {
        disconnect(m_editor, nullptr, this, nullptr);
        m_editor->removeEventFilter(this);
    }
    if (m_popup) {
        m_popup->setFocusProxy(nullptr);
        m_popup->close();
        delete m_popup;
    }
}

// --- connections

void ZelCompleter::setSelectionChangeEvent(bool on)
{
    if (!m_popup || !m_popup->selectionModel())
        return;
    if (on)
        connect(m_popup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ZelCompleter::popupSelectionChanged, Qt::UniqueConnection);
    else
        disconnect(m_popup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   &ZelCompleter::popupSelectionChanged);
}

void ZelCompleter::setCursorPositionEvent(bool on)
{
    // setText and setCursorPosition move the cursor and would reach parentCursorChanged, which can
    // rebuild the list, so callers switch this off around such writes. The unique connection keeps
    // a second switching on from doubling the calls.
    if (on)
        connect(m_editor, &QLineEdit::cursorPositionChanged, this, &ZelCompleter::parentCursorChanged,
                Qt::UniqueConnection);
    else
        disconnect(m_editor, &QLineEdit::cursorPositionChanged, this, &ZelCompleter::parentCursorChanged);
}

void ZelCompleter::setTextEditedEvent(bool on)
{
    if (on)
        connect(m_editor, &QLineEdit::textEdited, this, &ZelCompleter::parentTextEdited, Qt::UniqueConnection);
    else
        disconnect(m_editor, &QLineEdit::textEdited, this, &ZelCompleter::parentTextEdited);
}

void ZelCompleter::setEditTextSettedEvent(bool on)
{
    if (on)
        connect(m_editor, &ZelLineEdit::editDataSetted, this, &ZelCompleter::parentEditTextSetted,
                Qt::UniqueConnection);
    else
        disconnect(m_editor, &ZelLineEdit::editDataSetted, this, &ZelCompleter::parentEditTextSetted);
}

// --- the list

int ZelCompleter::separatorsBefore(int position) const
{
    // The count doubles as the index of the part at that position: with ":" in "12:34:5", position
    // 4 has "12:3" before it, so one separator and part 1.
    return m_editor->text().left(position).count(m_separator);
}

void ZelCompleter::showPopup()
{
    if (!m_popup)
        return;
    m_popup->show();
    m_popup->raise();
}

void ZelCompleter::updateList(const QString &text)
{
    m_text = text;
    if (!m_popup)
        return;
    if (m_valueType == TVC_Bool) {
        SetAutoCompletion();
        showPopup();
        return;
    }
    m_popup->setUpdatesEnabled(false);
    const int cursor = m_editor->cursorPosition();
    m_model->clear();
    if (m_parts) {
        m_segmentIndex = separatorsBefore(cursor);
        // Empty parts are kept so that part numbers agree with separatorsBefore: "a::b" split at
        // ":" gives "a", "" and "b", and a cursor before the b is in part 2.
        m_segments = m_text.split(m_separator, Qt::KeepEmptyParts);
    }
    if (m_action) {
        WaitToolDisabler quiet;
        m_action->GetSmartFills(m_tableType, m_row, m_column.nrCampoDati, m_text, uint(cursor), true, *m_model);
    }
    resizePopupHeight();
    resizePopup();
    SetAutoCompletion();
    m_popup->setUpdatesEnabled(true);
    // Painted once the key is handled: the list, its size and place and the
    // row marked settle first, and the pop-up is drawn once, not at each.
    m_popup->update();
    showPopup();
}

void ZelCompleter::SetAutoCompletion()
{
    if (!m_popup)
        return;
    const int cursor = m_editor->cursorPosition();
    const bool inSegment = m_parts && m_segmentIndex >= 0 && m_segmentIndex < m_segments.size();
    QString typed = inSegment ? m_segments.at(m_segmentIndex) : m_text;
    if (typed.isEmpty())
        return;
    const QString prefix = m_model->completionPrefix();
    // The keys of a later part carry the model's prefix, so it is put before the typed part for
    // the search and cut off the key found before that goes into the text.
    if (m_parts && m_segmentIndex > 0)
        typed = prefix + typed;

    bool changed = false;
    int completed = 0;
    int row = m_model->zelFindRowFromKey(typed, 1);
    if (row >= 0) {
        QString key = m_model->zelGetKey(row);
        if (m_parts && m_segmentIndex > 0)
            key = key.mid(prefix.length());
        const bool differs = !m_parts || !inSegment || key != m_segments.at(m_segmentIndex);
        if (m_autoComplete && differs) {
            QString newText;
            if (m_parts && m_segments.size() > 1 && inSegment) {
                // With "12:3", the cursor at 4 and the key "34" for part 1, the text becomes
                // "12:34". No separator follows the cursor, so end is 5 and one character counts
                // as completed.
                m_segments[m_segmentIndex] = key;
                newText = m_segments.join(m_separator);
                int end = newText.indexOf(m_separator, cursor);
                if (end < 0)
                    end = newText.length();
                completed = end - cursor;
            } else {
                // What was typed is kept as typed and the rest of the key is added: "Ro" with the
                // key "Roma" gives "Roma", and with the cursor at 2 two characters are completed.
                newText = m_text + key.mid(m_text.length());
                completed = key.length() - cursor;
            }
            m_editor->setText(newText);
            changed = true;
        }
    } else {
        // A hit of these further searches marks a row but does not complete the text.
        row = m_model->zelFindRowFromKey(typed, 2);
        if (row < 0 && !m_model->isShowOnlyKey()) {
            row = m_model->zelFindRowFromValue(typed, 1);
            if (row < 0)
                row = m_model->zelFindRowFromValue(typed, 2);
        }
    }

    if (row >= 0) {
        // Current, not selected: nothing is written back into the editor.
        QItemSelectionModel *selection = m_popup->selectionModel();
        const QModelIndex index = m_model->index(row, 0);
        // Blocking keeps the change from popupSelectionChanged, and also from the view itself,
        // hence the explicit viewport update below.
        const bool blocked = selection->blockSignals(true);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selection->clearSelection();
        selection->blockSignals(blocked);
        m_popup->viewport()->update();
        m_popup->scrollTo(index, QAbstractItemView::PositionAtTop);
    }
    // The negative length selects backwards from the end of the completion and leaves the cursor
    // where it was, so the next character typed replaces the proposed tail. For "Ro" completed to
    // "Roma" it is setSelection(4, -2).
    if (changed)
        m_editor->setSelection(cursor + completed, -completed);
}

void ZelCompleter::resizePopupHeight()
{
    if (!m_popup)
        return;
    // With rows of 16 pixels, three rows give 50 and seven or more give 114; a single row also
    // gets the height of seven. The cap of 150 matches the maximum set in the constructor.
    const int r = m_popup->verticalHeader()->defaultSectionSize();
    const int n = m_model->rowCount();
    int height;
    if (n == 0)
        height = 0;
    else if (n == 1 || n >= 7)
        height = 7 * r + 2;
    else
        height = n * r + 2;
    m_popup->resize(m_popup->width(), qMin(height, 150));
}

void ZelCompleter::resizePopup()
{
    if (!m_popup || !m_mainWindow)
        return;
    const int x = m_mainWindow->mapFromGlobal(m_editor->mapToGlobal(QPoint(0, 0))).x();
    const int editorWidth = m_editor->width();
    const int windowHeight = m_mainWindow->height();
    m_model->measureRows(qMax(0, m_popup->rowAt(0)), kShownRows);
    m_popup->setColumnWidth(0, m_model->getWidthKeyColumn());
    int width = m_model->getWidthKeyColumn() + (m_model->isShowOnlyKey() ? 0 : m_model->getWidthValueColumn())
                + m_popup->verticalScrollBar()->sizeHint().width() + 2;
    width = qMax(width, editorWidth);
    width = qMax(width, 40);
    // Keeps the pop-up from running past the window's right edge: in a window 800 wide with the
    // editor at 600, a wish for 260 is cut to 200. With less than 41 pixels left the width is not
    // cut.
    const int room = m_mainWindow->width() - x;
    if (room >= 41 && room < width)
        width = room;
    // The minimum changes before the resize, or an older, larger one would keep the pop-up from
    // narrowing. The height given to resize is provisional; resizePopupHeight sets the real one.
    m_popup->setMinimumWidth(width);
    m_popup->resize(width, windowHeight);
    resizePopupHeight();
    m_popup->update();
}

void ZelCompleter::measureShownRows()
{
    if (!m_popup || m_resizing)
        return;
    if (m_model->measureRows(qMax(0, m_popup->rowAt(0)), kShownRows)) {
        // Resizing can move the scroll bar, whose signal leads back here; the flag ends that loop.
        m_resizing = true;
        resizePopup();
        m_resizing = false;
    }
}

void ZelCompleter::setPopupPosition()
{
    if (!m_popup || !m_mainWindow)
        return;
    m_popup->move(m_mainWindow->mapFromGlobal(m_editor->mapToGlobal(QPoint(0, m_editor->height() - 1))));
}

bool ZelCompleter::isPopupVisible() const
{
    return m_popup && m_popup->isVisible();
}

void ZelCompleter::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

bool ZelCompleter::hasSelected() const
{
    // SetAutoCompletion makes a row current without selecting it, so a row that is merely marked
    // does not count here.
    return m_popup && !m_popup->GetSelectedRows().isEmpty();
}

QString ZelCompleter::currentSelected() const
{
    if (!m_popup)
        return m_editor->text();
    const QModelIndexList rows = m_popup->GetSelectedRows();
    if (rows.isEmpty())
        return m_editor->text();
    return m_model->zelGetKey(rows.first().row());
}

// --- choosing

void ZelCompleter::popupSelectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    // The macro flag is set anew for each choice, so that a row without Flag1 clears what an
    // earlier one left.
    m_editor->setExecuteMacroOnCompletionDone(false);
    if (selected.isEmpty() || selected.indexes().isEmpty() || !selected.indexes().first().isValid())
        return;
    const int row = selected.indexes().first().row();
    QString chosen = m_model->index(row, 0).data(Qt::DisplayRole).toString();
    if (m_model->zelHasFlag(row, stringPair::Flag1))
        m_editor->setExecuteMacroOnCompletionDone(true);
    if (!m_parts || m_segments.isEmpty() || m_segmentIndex < 0 || m_segmentIndex >= m_segments.size()) {
        m_editor->setText(chosen);
        return;
    }
    setCursorPositionEvent(false);
    if (m_segmentIndex > 0 && !chosen.isEmpty()) {
        // The keys of a later part start with the prefix marks.
        const QChar mark = chosen.at(0);
        // Whatever character comes first is taken as the mark and its whole run is cut, "::34"
        // giving "34"; this relies on the keys of later parts beginning with marks.
        int n = 0;
        while (n < chosen.length() && chosen.at(n) == mark)
            ++n;
        chosen = chosen.mid(n);
    }
    m_segments[m_segmentIndex] = chosen;
    m_editor->setText(m_segments.join(m_separator));
    // As many separators as m_segmentIndex stand before the part, so counting starts there: for
    // "12", "34", "5" and part 1 it is 1 + 2 + 2 = 5, just behind "12:34".
    int end = m_segmentIndex;
    for (int i = 0; i <= m_segmentIndex; ++i)
        end += m_segments.at(i).length();
    m_editor->setCursorPosition(end);
    setCursorPositionEvent(true);
}

void ZelCompleter::popupClicked(const QModelIndex &)
{
    // The click has selected the row and written it; the completion ends
    // once the click is handled.
    if (m_popup)
        QApplication::postEvent(m_popup, new QEvent(kCompletionDoneEvent));
}

void ZelCompleter::selectPopupRow(int row)
{
    if (m_popup && row >= 0 && row < m_model->rowCount())
        m_popup->selectRow(row);
}

// --- editor signals

void ZelCompleter::parentTextEdited(const QString &text)
{
    updateList(text.isEmpty() ? m_editor->text() : text);
    if (m_popup && !m_popup->isVisible())
        showPopup();
}

void ZelCompleter::parentCursorChanged(int, int newPos)
{
    if (separatorsBefore(newPos) == m_segmentIndex)
        return;
    setCursorPositionEvent(false);
    updateList(m_editor->text());
    setCursorPositionEvent(true);
}

void ZelCompleter::parentEditTextSetted(const QString &text)
{
    // Cut here and not restored by this method, so it answers the first value set and not the
    // later ones.
    setEditTextSettedEvent(false);
    const bool autoComplete = m_autoComplete;
    m_autoComplete = false;
    updateList(text);
    m_autoComplete = autoComplete;
    setPopupPosition();
    resizePopup();
    if (m_parts)
        setCursorPositionEvent(true);
}

// --- filters

bool ZelCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_popup && watched == m_popup) {
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == kCompletionDoneEvent) {
            emit completionDone();
            return true;
        }
        return false;
    }
    if (watched != m_editor)
        return false;
    switch (event->type()) {
    case QEvent::Wheel:
        return true;
    case QEvent::FocusIn:
        setPopupPosition();
        resizePopup();
        m_editor->setCursorMouseClickBeforeCreate();
        // The editor's own focus-in still runs: without it the line edit
        // draws no text cursor.
        return false;
    case QEvent::KeyPress:
        return editorKeyPress(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

bool ZelCompleter::editorKeyPress(QKeyEvent *event)
{
    const QKeySequence sequence(event->key() | int(event->modifiers() & ~Qt::KeypadModifier));
    const QString typed = event->text();

    // In a date, a punctuation character typed is replaced by the system's own separator: the
    // pattern "dd.mm.yyyy" loses its letters, ".." is left and "." is inserted. The pattern has to
    // come in lower-case letters, and the key is consumed even when no separator remains.
    if (m_valueType == TVC_Data && !typed.isEmpty() && typed.at(0).isPunct()) {
        QString separator = CSystem::GetFormatShortDateW(true);
        separator.remove(QLatin1Char('d')).remove(QLatin1Char('m')).remove(QLatin1Char('y'));
        if (!separator.isEmpty())
            m_editor->insert(QString(separator.at(0)));
        return true;
    }

    if (m_parts && typed.startsWith(m_separator)) {
        setCursorPositionEvent(false);
        const QString text = m_editor->text();
        // A selected tail reaching the end counts as the end too: with the completion "4" selected
        // in "12:34", typing ":" accepts it and gives "12:34:" instead of overwriting it.
        const bool atEnd = m_editor->cursorPosition() == text.length()
                           || (m_editor->hasSelectedText()
                               && m_editor->selectionStart() + m_editor->selectedText().length() == text.length());
        if (atEnd) {
            m_editor->setText(text + m_separator);
            updateList(m_editor->text());
            setCursorPositionEvent(true);
            return true;
        }
        setCursorPositionEvent(true);
    }

    if (event == QKeySequence::MoveToEndOfDocument) {
        if (m_popup && m_model->rowCount() > 0)
            m_popup->scrollTo(m_model->index(m_model->rowCount() - 1, 0), QAbstractItemView::PositionAtTop);
        return true;
    }
    if (event == QKeySequence::MoveToStartOfDocument) {
        if (m_popup && m_model->rowCount() > 0)
            m_popup->scrollTo(m_model->index(0, 0), QAbstractItemView::PositionAtBottom);
        return true;
    }
    if (sequence == zelKeySequence::get(zelKeySequence::keyEndOfBlock)
        || sequence == zelKeySequence::get(zelKeySequence::keyStartOfBlock))
        return false;

    switch (event->key()) {
    case Qt::Key_Escape:
        m_editor->btnResetClicked();
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_editor->deselect();
        m_editor->btnOkClicked(event);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        // Both watches are off, since deleting would otherwise run updateList with completion
        // still on and could put the deleted characters back.
        setTextEditedEvent(false);
        setCursorPositionEvent(false);
        if (m_popup)
            m_popup->blockSignals(true);
        if (event->key() == Qt::Key_Delete)
            m_editor->del();
        else
            m_editor->backspace();
        if (m_popup)
            m_popup->clearSelection();
        const int cursor = m_editor->cursorPosition();
        const QString text = m_editor->text();
        // The deletion is not completed again.
        const bool autoComplete = m_autoComplete;
        m_autoComplete = false;
        updateList(text);
        m_autoComplete = autoComplete;
        if (m_popup)
            m_popup->blockSignals(false);
        // setText puts the cursor at the end, so the position read before goes back after it.
        m_editor->setText(text);
        m_editor->setCursorPosition(cursor);
        setTextEditedEvent(true);
        if (m_parts)
            setCursorPositionEvent(true);
        return true;
    }
    case Qt::Key_Up: {
        if (!m_popup)
            return true;
        const QModelIndex current = m_popup->currentIndex();
        // A row that is merely current is selected first and left at the next press: with row 4
        // marked, Up picks 4, then 3. At row 0 it stays, and without a current row the last one is
        // taken.
        if (hasSelected() && current.row() > 0)
            selectPopupRow(current.row() - 1);
        else if (current.isValid())
            selectPopupRow(current.row());
        else
            selectPopupRow(m_model->rowCount() - 1);
        return true;
    }
    case Qt::Key_Down: {
        if (!m_popup)
            return true;
        const QModelIndex current = m_popup->currentIndex();
        // The counterpart of Key_Up: at the last row nothing happens, and without a current row
        // the first is taken.
        if (hasSelected()) {
            if (current.row() + 1 < m_model->rowCount())
                selectPopupRow(current.row() + 1);
        } else if (current.isValid()) {
            selectPopupRow(current.row());
        } else {
            selectPopupRow(0);
        }
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The editor keeps the focus, so paging is passed on to the pop-up by hand.
        if (m_popup)
            m_popup->CallKeyPress(event);
        event->accept();
        return true;
    default:
        return false;
    }
}
