// The two dialogs on the delimited-text settings of a table's rows:
// "Export rows to txt" (DlgDatiTabExport) and "Import rows"
// (DlgDatiTabImport). Each edits its own copy of the settings, which the
// caller reads with GetStruDatiExport after OK; neither reads nor writes a
// file.
//
// The formats offered are "Text" (tab), "Ascii" (comma) and "Csv" (the
// locale's list separator), keyed by their file type number. A stored type
// outside them selects no format, and OK then stores 0.
//
// File names are shown relative to the base folder (the document's) when
// they lie inside it, by whole path components; others keep their full
// path.
#pragma once

#include "base/document/defstrutdatiexport.h"
#include "ui/dialogs/dlgbase.h"

#include "ui_dlgdatitabexport.h"
#include "ui_dlgdatitabimport.h"

class ZelPairModel;

// What both dialogs share: the settings copy, the base folder and the list
// of formats.
class DlgDatiTab : public DlgBase
{
    Q_OBJECT
public:
    const DefStrutDatiExport &GetStruDatiExport() const { return m_dati; }

protected:
    DlgDatiTab(const DefStrutDatiExport &settings, const QString &baseFolder, QWidget *parent);
    // Fills the model and shows its values in the combo box.
    void setupFormats(QComboBox *combo);
    void selectFormat(QComboBox *combo) const;
    void readFormat(const QComboBox *combo);
    // The catalogue kind of the format chosen in the combo box.
    int currentFileType(const QComboBox *combo) const;
    void connectButtons(QDialogButtonBox *buttons);

    DefStrutDatiExport m_dati;
    QString m_baseFolder;
    ZelPairModel *m_formats = nullptr;
};

class DlgDatiTabExport : public DlgDatiTab, public Ui_DlgDatiTabExport
{
    Q_OBJECT
public:
    DlgDatiTabExport(const DefStrutDatiExport &settings, const QString &baseFolder, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    // Proposes the name in the base folder with the format's extension.
    void CmBrowseFile();
};

class DlgDatiTabImport : public DlgDatiTab, public Ui_DlgDatiTabImport
{
    Q_OBJECT
public:
    DlgDatiTabImport(const DefStrutDatiExport &settings, const QString &baseFolder, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    void CmBrowseFile();
    // Reading from the clipboard needs no file.
    void CmImportFromCliboardToggled(bool checked);
};
