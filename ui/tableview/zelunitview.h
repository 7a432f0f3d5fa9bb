// A view of one data unit of a document inside a document window's tabs.
// The window talks to its tabs through this base: their menus, the style
// of the current row, a redraw after a font change, help, translation and
// the view state kept in the document's system keys. The unit shown is not
// owned; it is null after resetData and during destruction.
#pragma once

#include <QFrame>

class QMenu;
class ZelDataUnit;

class ZelUnitView : public QFrame
{
    Q_OBJECT
public:
    explicit ZelUnitView(QWidget *parent = nullptr) : QFrame(parent) {}
    ~ZelUnitView() override;

    ZelDataUnit *GetDataUnit() const { return m_dataUnit; }

    // What the person is typing into the view, stored as Return would
    // store it, before the view's window closes or its document is saved:
    // true when nothing is being typed or it was stored; false when it was
    // refused (the person was told why) or could not be written now, and
    // the view keeps it. A view without editors has nothing to store.
    virtual bool storeTypedText() { return true; }
    // Whether an editor of the view holds a text other than its cell's.
    virtual bool holdsTypedText() const { return false; }

public slots:
    virtual void resetData() { m_dataUnit = nullptr; }
    virtual QMenu *GetDataMenu() { return nullptr; }
    virtual QMenu *GetEditMenu() { return nullptr; }
    virtual QMenu *GetFormatMenu() { return nullptr; }
    virtual int GetCurrentStile() { return 0; }
    virtual void RifareVisualizzazione() {}
    virtual bool OpenHelp() { return false; }
    virtual void retranslateUi() {}
    virtual void SysKey_SetSysKeyConValoriVariabili() {}
    virtual void SysKey_SetVaribiliConValoriSysKey() {}

protected:
    ZelDataUnit *m_dataUnit = nullptr;
};
