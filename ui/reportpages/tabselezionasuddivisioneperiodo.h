// The page on which a series statement is split into columns: not at all,
// into consecutive periods of a chosen length, or into the segments of one
// segment level of the chart of accounts. It edits a subdivision record
// (CreaListaSerie_Parametri) in place, each field the moment the user
// changes it (only the segment header kind waits for LeggiDatiDialog), and
// emits suddivisioneChanged() after every such change, so that a dialog can
// refresh its column list.
//
// The whole-year option makes sense only while the statement runs over the
// whole accounting period: a dialog that carries the period page too
// connects its periodoChanged() to AbilitaPeriodoAnnoCompleto().
//
// The chosen segments are kept per level: changing the level leaves the
// pairs of the other levels alone, and "(Select all)" is a flag of its
// level, never a pair of the set. A document without segment levels offers
// no subdivision by segment; a stored 2 then shows as "None" and stays 2.
#pragma once
#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class CreaListaSerie_Parametri;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class ZelPairModel;

class TabSelezionaSuddivisionePeriodo : public TabWidgetBase
{
    Q_OBJECT
public:
    // Roles of the segment rows: the level as decimal text, the segment
    // code without its leading colons (the select-all key on row 0).
    enum { RoleLivello = 32, RoleCodice = 33 };
    // The most divisions a statement may ask for.
    enum { MAX_PERIODI = 1000 };
    static const char *const SELECT_ALL_KEY; // "_selectAll_"

    TabSelezionaSuddivisionePeriodo(ContBase *conta, CreaListaSerie_Parametri &parametri,
                                    QWidget *parent = nullptr);
    ~TabSelezionaSuddivisionePeriodo() override;

    bool ValuesValid() override;
    QStringList ValuesErrors() override;

    // Keeps only the code and description header kinds (the accounting
    // reports have no alternate text).
    void CreaListaTipiIntestazioneSegmentoSenzaAltText();

    QStandardItemModel *modelloSegmenti() const { return m_segmenti; }

    QRadioButton *suddivisioneNessunaRadioButton = nullptr;
    QRadioButton *suddivisioneSpecifRadioButton = nullptr;
    QComboBox *suddivisionicomboBox = nullptr;
    QLabel *segmentiLabel = nullptr;
    QComboBox *singoloSegmentoComboBox = nullptr;
    QCheckBox *periodoAnnoCompletocheckBox = nullptr;
    QCheckBox *conColonnaTotaleCheckBox = nullptr;
    QLabel *maxNrPeriodiLabel = nullptr;
    QLineEdit *maxNrPeriodiLineEdit = nullptr;
    QRadioButton *suddivisioneSegmentiRadioButton = nullptr;
    QComboBox *titoliSegmentiComboBox = nullptr;
    QListView *segmentiListView = nullptr;
    QCheckBox *conTotaleSegCheckBox = nullptr;
    QLabel *intestazioneSegmentiLabel = nullptr;
    QComboBox *intestazioneSegmentiComboBox = nullptr;

signals:
    void suddivisioneChanged();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AbilitaPeriodoAnnoCompleto();
    void CaricaListaSegmenti(int livello);
    void CmAnnoCompleto(bool checked);
    void CmConColTotale(bool checked);
    void CmConColTotaleSegmenti(bool checked);
    void CmMaxPeriodi(const QString &text);
    void CmSegmentiTitoli();
    void CmSingoloSegmento();
    void CmSuddivisione();
    void CmSuddivisione_Nessuna(bool checked);
    void CmSuddivisione_Specificata(bool checked);
    void CmSuddivisione_Segmenti(bool checked);
    void ListaSegmentiChanged(QStandardItem *item);
    void SalvaListaSegmenti();

private:
    void CreaListaSingoloSegmento();
    void CreaListaTipiIntestazioneSegmento();
    void CreaListaTitoliSegmenti();
    void cambiaTipo(int tipo);
    void selezionaIntestazione();
    // The level of the current row of the level list; 0 when none.
    int livelloCorrente() const;

    ContBase *m_conta = nullptr;
    CreaListaSerie_Parametri &m_parametri;
    ListaContCampo m_listaSuddivisioni;
    ListaContCampo m_listaIntestazioni;
    ListaContCampo m_listaSingoloSegmento;
    ListaContCampo m_listaTitoli;
    ZelPairModel *m_modelSuddivisioni = nullptr;
    ZelPairModel *m_modelSingoloSegmento = nullptr;
    ZelPairModel *m_modelTitoli = nullptr;
    ZelPairModel *m_modelIntestazioni = nullptr;
    QStandardItemModel *m_segmenti = nullptr;
    // Set while the page itself changes check marks of the segment list,
    // whose own changes are not the user's.
    bool m_segmentiOccupato = false;
};
