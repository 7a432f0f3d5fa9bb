/*
 * Extends a line edit along three paths. Text changes pass through textChanged to the mirror
 * editor. A request for the starting cursor position is recorded first and used up when focus
 * arrives, which is also when the buttons appear. A key press is offered to beforeKeyPress, then
 * tried against the keypad decimal point, the clipboard keys, the table shortcuts, the word moves,
 * Escape and the OK keys; what remains goes to QLineEdit.
 */
#include "ui/widgets/zellineedit.h"

#include "base/app/ru2app.h"
#include "base/common/zelkeysequence.h"
#include "system/cstart.h"
#include "ui/widgets/zelcompleter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stands at file scope and not
// in the unnamed namespace below.
static void initPluginResources()
{
    Q_INIT_RESOURCE(zelmarplugins);
}

namespace {

bool isSeparator(QChar c)
{
    // The underscore is punctuation in Unicode, so a forward word move from the start of "ab_cd"
    // stops at 2.
    return c.isPunct() || c.isSymbol();
}

bool isWordChar(QChar c)
{
    return !isSeparator(c) && !c.isSpace();
}

} // namespace

ZelLineEdit::ZelLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &ZelLineEdit::afterTextChanged);
}

ZelLineEdit::~ZelLineEdit()
{
    delete m_completer;
    m_completer = nullptr;
    // The buttons are children of this editor; deleting them here takes them out of its child
    // list, so the QWidget destructor does not delete them again.
    delete m_okButton;
    delete m_resetButton;
}

void ZelLineEdit::afterTextChanged(const QString &text)
{
    // QLineEdit emits textChanged only when the text differs, so two editors that mirror each
    // other settle instead of calling each other without end.
    if (m_mirror)
        m_mirror->setText(text);
}

void ZelLineEdit::setEditStartWithMouseClick(const QPoint &globalPos)
{
    // The two start requests exclude each other and the later one wins. The position stays global
    // until focus arrives and is then mapped with the geometry the editor has at that moment.
    m_editStartWithClick = true;
    m_editStartWithEditKey = false;
    m_clickPos = globalPos;
}

void ZelLineEdit::setEditStartWithEditKey()
{
    m_editStartWithClick = false;
    m_editStartWithEditKey = true;
}

void ZelLineEdit::setZelCompleter(ZelCompleter *completer)
{
    // The editor owns its completer, so a new one deletes the old and pointers to that one become
    // stale. Without this test, passing the current completer again would delete it and then go on
    // using it.
    if (m_completer == completer)
        return;
    delete m_completer;
    m_completer = completer;
    if (m_completer)
        connect(m_completer, &ZelCompleter::completionDone, this, &ZelLineEdit::completionDone);
}

void ZelLineEdit::removeZelCompleter()
{
    delete m_completer;
    m_completer = nullptr;
}

void ZelLineEdit::setResetValue(const QString &value)
{
    m_resetValue = value;
    m_hasResetValue = true;
}

void ZelLineEdit::setEditingValue(const QString &value)
{
    // QLineEdit::setText also clears the undo history, so neither way of undoing goes back past
    // this value.
    setText(value);
    if (m_hasResetValue)
        m_resetValue = value;
}

// Hides QLineEdit::undo, which is not virtual: the undo key handled inside the base class still
// goes back step by step, while calls made here restore the whole reset value when there is one.
void ZelLineEdit::undo()
{
    if (m_hasResetValue)
        setText(m_resetValue);
    else
        QLineEdit::undo();
    // When the text already equals the reset value, textChanged is not emitted; this call still
    // brings a mirror that differs back in line.
    if (m_mirror)
        m_mirror->setText(text());
}

void ZelLineEdit::btnResetClicked()
{
    undo();
    if (m_hasResetValue)
        setText(m_resetValue);
    // Sent after the text is restored, so slots read the reset text.
    emit clickReset();
}

void ZelLineEdit::btnOkClicked(QEvent *e)
{
    // The event is null for a click on the button; keyPressEvent emits the same signal with its
    // key event, so slots have to handle both.
    emit clickOk(e);
}

// --- buttons

QToolButton *ZelLineEdit::makeButton(const QString &resource)
{
    initPluginResources();
    auto *button = new QToolButton(this);
    const QPixmap picture(resource, "png");
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; } QToolButton::pressed {margin-top:2px }"));
    // Stays hidden until focusInEvent shows it in an editor that can be changed.
    button->hide();
    return button;
}

void ZelLineEdit::applyPadding()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QToolButton *reference = m_okButton ? m_okButton : m_resetButton;
    if (!reference)
        return;
    // Room for two buttons is reserved even when only one exists: with a frame of 2 and a button
    // 18 wide, the padding is 2 + 36 + 1 = 39px. Setting it replaces any style sheet this widget
    // had of its own.
    const QSize hint = reference->sizeHint();
    setStyleSheet(QString(m_buttonsOnRight ? QStringLiteral("padding-right: %1px;") : QStringLiteral("padding-left: %1px;"))
                      .arg(frame + 2 * hint.width() + 1));
    const QSize least = minimumSizeHint();
    setMinimumSize(qMax(least.width(), hint.width()), qMax(least.height(), hint.height()));
}

void ZelLineEdit::addResetButton(bool onRight)
{
    m_buttonsOnRight = onRight;
    delete m_resetButton;
    m_resetButton = makeButton(QStringLiteral(":/zelmarplugins/cancel.png"));
    connect(m_resetButton, &QToolButton::clicked, this, &ZelLineEdit::btnResetClicked);
    applyPadding();
    placeButtons();
}

// For buttons on the left, call addResetButton first: the OK button's offset is taken once, here,
// from the reset button's width, and placeButtons does not touch that side.
void ZelLineEdit::addOkButton(bool onRight)
{
    m_buttonsOnRight = onRight;
    delete m_okButton;
    m_okButton = makeButton(QStringLiteral(":/zelmarplugins/button_ok.png"));
    connect(m_okButton, &QToolButton::clicked, this, [this]() { btnOkClicked(nullptr); });
    // On the left the reset button comes first.
    if (m_resetButton)
        m_okButton->move(m_resetButton->sizeHint().width(), 0);
    applyPadding();
    placeButtons();
}

void ZelLineEdit::placeButtons()
{
    if (!m_buttonsOnRight)
        return;
    // Positions on the right depend on the width, hence the call on each resize. With width 200,
    // frame 2 and buttons 18 wide, reset goes to 179 and OK to 161, on its left.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int resetWidth = m_resetButton ? m_resetButton->sizeHint().width() : 0;
    if (m_resetButton)
        m_resetButton->move(width() - 1 - resetWidth - frame, 0);
    if (m_okButton)
        m_okButton->move(width() - 1 - m_okButton->sizeHint().width() - frame - resetWidth, 0);
}

void ZelLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButtons();
}

// --- focus

void ZelLineEdit::setCursorMouseClickBeforeCreate()
{
    if (m_editStartWithClick) {
        m_editStartWithClick = false;
        QPoint point = mapFromGlobal(m_clickPos);
        const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
        if (!(horizontal & (Qt::AlignLeft | Qt::AlignJustify)) && horizontal != 0) {
            // The cell showed the text right-aligned or centred: the click
            // is measured from where the text stood in the cell.
            const int textWidth = QFontMetrics(font()).boundingRect(text()).width();
            // With the cursor at 0, cursorRect() tells where the text starts in the editor. Take
            // width 200, text width 60 and a right-aligned start at 100: the cell's text started
            // at 140, so a click at 150 is shifted by 40 to 110, still 10 pixels into the text.
            setCursorPosition(0);
            const int cursorRight = cursorRect().right();
            const int editorWidth = width();
            if (horizontal & Qt::AlignRight)
                point.rx() -= editorWidth - textWidth - cursorRight;
            else
                point.rx() -= editorWidth / 2 - cursorRight - textWidth / 2;
        }
        setCursorPosition(cursorPositionAt(point));
    } else if (m_editStartWithEditKey) {
        m_editStartWithEditKey = false;
        setCursorPosition(text().length());
    }
}

void ZelLineEdit::focusInEvent(QFocusEvent *event)
{
    // Requests are used once, so a later return of focus leaves the cursor alone.
    setCursorMouseClickBeforeCreate();
    m_editStartWithClick = false;
    m_editStartWithEditKey = false;
    if (!isReadOnly() && isEnabled()) {
        if (m_resetButton)
            m_resetButton->show();
        if (m_okButton)
            m_okButton->show();
    }
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void ZelLineEdit::focusOutEvent(QFocusEvent *event)
{
    // A QToolButton takes focus by Tab but not by mouse, so clicking one does not hide it before
    // its click arrives.
    if (m_resetButton)
        m_resetButton->hide();
    if (m_okButton)
        m_okButton->hide();
    // Focus coming back does not clear this mark; it stands until setFocusLost(false).
    m_focusLost = true;
    QLineEdit::focusOutEvent(event);
    // Dropped before lostFocus goes out, so its slots find no completer.
    if (m_dropCompleterOnFocusLoss)
        removeZelCompleter();
    emit lostFocus();
}

// --- keys

void ZelLineEdit::moveWord(bool forward)
{
    // Characters fall into spaces, separators and word characters. Forward, the cursor passes a
    // word and the spaces after it: in "ab cd" it goes from 0 to 3.
    const QString t = text();
    int p = cursorPosition();
    bool spaces = false;
    if (forward) {
        while (p < t.length() && t.at(p).isSpace()) {
            ++p;
            spaces = true;
        }
        if (p < t.length() && isSeparator(t.at(p))) {
            while (p < t.length() && isSeparator(t.at(p)))
                ++p;
            // A run of separators reached over spaces is a stop of its own: in "a + b" the move
            // from 1 ends at 3, right after the plus. Without spaces before it, the run is passed
            // together with the word that follows.
            if (spaces) {
                setCursorPosition(p);
                return;
            }
        }
        while (p < t.length() && isWordChar(t.at(p)))
            ++p;
        while (p < t.length() && t.at(p).isSpace())
            ++p;
    } else {
        // Backward, spaces are passed first and the cursor ends at the start of a word: in "ab,
        // cd" it goes from 6 to 4, then to 2 before the comma, then to 0.
        while (p > 0 && t.at(p - 1).isSpace()) {
            --p;
            spaces = true;
        }
        if (p > 0 && isSeparator(t.at(p - 1))) {
            while (p > 0 && isSeparator(t.at(p - 1)))
                --p;
            if (spaces) {
                setCursorPosition(p);
                return;
            }
        }
        while (p > 0 && isWordChar(t.at(p - 1)))
            --p;
    }
    setCursorPosition(p);
}

void ZelLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The struct lives on the stack and its handled flag is read right after the signal, so slots
    // must be connected directly.
    beforeQKeyEvent before;
    before.keyEvent = event;
    emit beforeKeyPress(before);
    if (before.handled)
        return;

    if (event->key() == Qt::Key_Period && (event->modifiers() & Qt::KeypadModifier)) {
        const QChar point = CStart::setupInt ? CStart::setupInt->decimalPoint : QLocale::system().decimalPoint();
        insert(QString(point));
        return;
    }

    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::Cut) {
        cut();
        return;
    }
    if (event == QKeySequence::Paste) {
        paste();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }

    // The keypad flag is masked out so that a keypad key equals a sequence stored without it.
    const QKeySequence sequence(event->key() | int(event->modifiers() & ~Qt::KeypadModifier));
    const bool takeFromAbove = sequence == zelKeySequence::get(zelKeySequence::keyTakeFromAbove)
                               || sequence == zelKeySequence::get(zelKeySequence::keyTakeFromAboveAndRight);
    if (takeFromAbove || sequence == zelKeySequence::get(zelKeySequence::keyExecuteMacro)) {
        // Taking a value from above gives up what was typed, while the macro key leaves the text
        // as it is. The posted event belongs to Qt's queue, which deletes it. An editor not meant
        // for a table consumes these keys without forwarding them.
        if (takeFromAbove)
            undo();
        // The table carries the command out once this key is handled.
        if (m_forTable && parentWidget())
            QApplication::postEvent(parentWidget(),
                                    new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), QString()));
        return;
    }

    if (sequence == zelKeySequence::get(zelKeySequence::keyPreviousWord)) {
        moveWord(false);
        return;
    }
    if (sequence == zelKeySequence::get(zelKeySequence::keyNextWord)) {
        moveWord(true);
        return;
    }

    // The key stays accepted, so it does not travel on to a parent such as a dialog that would
    // close on it.
    if (event->key() == Qt::Key_Escape) {
        undo();
        if (m_mirror)
            m_mirror->setText(text());
        if (m_resetButton) {
            undo();
            if (m_hasResetValue)
                setText(m_resetValue);
            emit clickReset();
        }
        return;
    }

    // QWidget::event tries Tab and Backtab as focus moves first; they get here when no other
    // widget takes the focus, or through CallKeyPress.
    if (m_okButton) {
        switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit clickOk(event);
            return;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// --- context menu

void ZelLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    QAction *copyAction = menu.addAction(Ru2App::GetActionIcons(QStringLiteral("copy")), tr("Copy"));
    // These actions live only while the menu is open, so the shortcuts serve as hints; the keys
    // themselves are handled in keyPressEvent.
    copyAction->setShortcut(QKeySequence::Copy);
    QAction *cutAction = menu.addAction(Ru2App::GetActionIcons(QStringLiteral("cut")), tr("Cut"));
    cutAction->setShortcut(QKeySequence::Cut);
    QAction *pasteAction = menu.addAction(Ru2App::GetActionIcons(QStringLiteral("paste")), tr("Paste"));
    pasteAction->setShortcut(QKeySequence::Paste);
    menu.addSeparator();
    QAction *selectAllAction = menu.addAction(tr("Select all"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(copyAction, &QAction::triggered, this, &QLineEdit::copy);
    connect(cutAction, &QAction::triggered, this, &QLineEdit::cut);
    connect(pasteAction, &QAction::triggered, this, &QLineEdit::paste);
    connect(selectAllAction, &QAction::triggered, this, &QLineEdit::selectAll);
    // exec() returns after the menu closes, so the menu and its actions on the stack outlive the
    // slot they trigger.
    menu.exec(event->globalPos());
}
