// "Import to accounting": what is imported into the books (transactions,
// accounts, categories, VAT codes or exchange rates), in which format (the
// built-in formats of that kind, then the enabled script filters of the
// matching task), from which file or from the clipboard, and whether the
// text is UTF-8. It imports nothing itself: the accounting window's import
// command reads the choice after OK.
//
// The choices are remembered in the document's system keys, section
// "DLG_IMPORTACONTA": the last kind, the last format of each kind, and per
// format its file name, UTF-8 and clipboard settings. While the dialog is
// open they live in a copy of the system keys; only the values of the
// format confirmed with OK reach the document.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/data/rigalist.h"
#include "ui/dialogs/dlgbase.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ContBase;
class IFilter;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class ZelPairModel;

class DlgImportaFile : public DlgBase
{
    Q_OBJECT
public:
    // The kinds, numbered as the tasks of the script filters.
    enum Tipo { TIPO_CONTI = 2, TIPO_CATEGORIE = 3, TIPO_MOVIMENTI = 4, TIPO_CAMBI = 5, TIPO_CODIVA = 6 };
    // The format codes the import command dispatches on.
    enum Formato {
        FMT_TXT_COLHEADER = 50,
        FMT_SCRIPT = 51,
        FMT_DOPPIA_QV3 = 100,
        FMT_CASSA_QV3 = 101,
        FMT_SEMPLICE_QV3 = 102,
        FMT_TXT_ENTRATEUSCITE = 104,
        FMT_MT940 = 112,
        FMT_ISO20022 = 113,
        FMT_CONTI_QV3 = 200,
        FMT_CAMBI_QV3 = 300,
        FMT_CODIVA_QV3 = 310
    };
    // Fields of an entry of the format list.
    enum {
        NCD_CODICE = 1,
        NCD_TESTO = 3,
        NCD_SORT = 4,
        NCD_FILTROFILE = 7,
        NCD_MOSTRA_FILE = 8,
        NCD_MOSTRA_UTF8 = 9,
        NCD_MOSTRA_CLIPBOARD = 10,
        NCD_IDFILTRO = 11
    };

    static const char *const SYSKEY_SEZIONE; // "DLG_IMPORTACONTA"

    // The enabled script filters of a task, in any order. The windows
    // install the program-wide filters (DlgGestisciFiltri::FiltriAbilitati);
    // without a source no filter is listed.
    using FonteFiltri = std::function<QList<std::shared_ptr<IFilter>>(int task)>;
    static void SetFonteFiltri(FonteFiltri source);
    static QList<std::shared_ptr<IFilter>> FiltriAbilitati(int task);

    DlgImportaFile(ContBase *accounting, QWidget *parent = nullptr);
    ~DlgImportaFile() override;

    // The choice, valid after OK.
    int GetTipo() const { return m_tipo; }
    int GetFormato() const { return m_formato; }
    QString GetCodiceTesto() const { return m_codiceTesto; }
    QString GetIdFiltro() const { return m_idFiltro; }
    QString GetFiltroFile() const { return m_filtroFile; }
    QString GetNomeFile() const { return m_nomeFile; }
    bool GetUtf8() const { return m_utf8; }
    bool GetDaClipboard() const { return m_daClipboard; }
    const ListaContCampo &GetLista() const { return m_lista; }
    // The key of a format's own settings: "TIPOSEL", kind x 100000 + code,
    // and the file name of the filter id (after its last slash).
    static QString ChiaveFormato(int kind, int code, const QString &filterId);

    QRadioButton *opMovRadioButton = nullptr;
    QRadioButton *opContiRadioButton = nullptr;
    QRadioButton *opCatRadioButton = nullptr;
    QRadioButton *opCodIvaRadioButton = nullptr;
    QRadioButton *opCambiRadioButton = nullptr;
    QListView *tipoListView = nullptr;
    QGroupBox *fileNameGroupBox = nullptr;
    QLineEdit *fileNameLineEdit = nullptr;
    QPushButton *fileNameBrowseButton = nullptr;
    QCheckBox *useClipboardCheckBox = nullptr;
    QCheckBox *Utf8CheckBox = nullptr;
    QPushButton *manageFiltersButton = nullptr;

    // The file chooser of Browse; tests install their own answer. Gets the
    // title, the start path and the filter; an empty answer is a cancel.
    using SceltaFile = std::function<QString(QWidget *parent, const QString &title, const QString &start,
                                             const QString &filter)>;
    static void SetSceltaFile(SceltaFile choose);

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CmOk();
    void CmSelChangeTipo();
    void CmUseClipboard();
    void CmButtonSfoglia();
    void CmGestisciFiltri();
    void CmImportaMovimenti(bool on);
    void CmImportaConti(bool on);
    void CmImportaCat(bool on);
    void CmImportaCodIva(bool on);
    void CmImportaCambi(bool on);
    void RiempiLista_TipoMov();
    void RiempiLista_TipoConti();
    void RiempiLista_TipoCat();
    void RiempiLista_TipoCodIva();
    void RiempiLista_TipoCambi();
    void RiempiLista_Scripts();

private:
    void aggiungi(int code, const QString &text, int fileKind, bool allFiles, bool textBoxes);
    void scegliTipo(QRadioButton *button, int kind, bool on);
    // The entry of the list view's current row; false when there is none.
    bool voceCorrente(ContCampo &entry) const;
    // Widens the list of formats to its widest row (never narrows it, so
    // that a change of kind does not make the dialog jump), within the
    // screen.
    void allargaLista();

    ContBase *m_conta = nullptr;
    RigaList m_copiaSysKey;
    ListaContCampo m_lista;
    ZelPairModel *m_modello = nullptr;
    int m_tipo = TIPO_MOVIMENTI;
    int m_formato = 0;
    QString m_codiceTesto;
    QString m_idFiltro;
    QString m_filtroFile;
    QString m_nomeFile;
    bool m_utf8 = false;
    bool m_daClipboard = false;
};
