// The program's single-line text editor: the editor of every table cell
// and the main window's edit bar, which mirrors the cell being edited. It
// adds to QLineEdit optional OK and reset buttons inside the field, a
// reset value that Escape and the reset button restore, mirroring of its
// text into a second editor, an attached completer (owned), the cursor
// placed where the user clicked in the cell before the editor existed, the
// locale's decimal point on the keypad's decimal key, word moves over
// spaces and punctuation, a context menu, a "before" signal for key
// presses, and the table shortcuts forwarded to the table.
#pragma once

#include "ui/widgets/zeltableview.h"

#include <QLineEdit>
#include <QPoint>

class QToolButton;
class ZelCompleter;

class ZelLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZelLineEdit(QWidget *parent = nullptr);
    ~ZelLineEdit() override;

    void setMirroringEditor(ZelLineEdit *mirror) { m_mirror = mirror; }
    ZelLineEdit *mirroringEditor() const { return m_mirror; }
    void CallKeyPress(QKeyEvent *event) { keyPressEvent(event); }
    void setEditStartWithMouseClick(const QPoint &globalPos);
    void setEditStartWithEditKey();
    void setForTable(bool on) { m_forTable = on; }
    bool isForTable() const { return m_forTable; }
    bool getExecuteMacroOnCompletionDone() const { return m_executeMacroOnCompletion; }
    void setExecuteMacroOnCompletionDone(bool on) { m_executeMacroOnCompletion = on; }
    void setZelCompleter(ZelCompleter *completer);
    void removeZelCompleter();
    ZelCompleter *zelCompleter() const { return m_completer; }
    void setResetValue(const QString &value);
    QString resetValue() const { return m_resetValue; }
    bool hasResetValue() const { return m_hasResetValue; }
    void setEditingValue(const QString &value);
    void undo();
    void addOkButton(bool onRight);
    void addResetButton(bool onRight);
    QToolButton *okButton() const { return m_okButton; }
    QToolButton *resetButton() const { return m_resetButton; }
    // The focus-lost mark and the drop-completer mark, for the table tab.
    bool focusLost() const { return m_focusLost; }
    void setFocusLost(bool on) { m_focusLost = on; }
    void setDropCompleterOnFocusLoss(bool on) { m_dropCompleterOnFocusLoss = on; }
    // Puts the cursor where editing was asked to start (the cell click, or
    // the end of the text for the edit key) and clears that request.
    void setCursorMouseClickBeforeCreate();

signals:
    void clickOk(QEvent *e);
    void clickReset();
    void gotFocus();
    void lostFocus();
    void editDataSetted(QString text);
    void beforeKeyPress(beforeQKeyEvent &e);
    void completionDone();

public slots:
    void btnResetClicked();
    void btnOkClicked(QEvent *e = nullptr);
    void afterTextChanged(const QString &text);
    void emitEditDataSetted(const QString &text) { emit editDataSetted(text); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QToolButton *makeButton(const QString &resource);
    void applyPadding();
    void placeButtons();
    void moveWord(bool forward);

    bool m_forTable = false;
    QPoint m_clickPos;
    bool m_editStartWithClick = false;
    bool m_editStartWithEditKey = false;
    bool m_executeMacroOnCompletion = false;
    QToolButton *m_resetButton = nullptr;
    QToolButton *m_okButton = nullptr;
    bool m_buttonsOnRight = false;
    ZelLineEdit *m_mirror = nullptr;
    QString m_resetValue;
    bool m_hasResetValue = false;
    bool m_focusLost = false;
    bool m_dropCompleterOnFocusLoss = false;
    ZelCompleter *m_completer = nullptr;
};
