// The "Create new file" dialog: the user picks an application group, a
// file type of that group, a country and an example or template of that
// type and country (or a new blank file). It creates nothing: the caller
// reads the chosen type, the example file (empty for a blank file) and the
// locale of the chosen country after OK. The last chosen country is kept
// in the program settings (CountryExamples) for the next time.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/document/cartellaappdes.h"
#include "ui/dialogs/dlgbase.h"

#include <QLocale>

class QModelIndex;
class Ui_DlgZelCartellaCreaNuova;
class ZelPairModel;

class DlgZelCartellaCreaNuova : public DlgBase
{
    Q_OBJECT
public:
    DlgZelCartellaCreaNuova(const ListaContCampo &catalogue, QWidget *parent = nullptr);
    ~DlgZelCartellaCreaNuova() override;

    CartellaAppDes GetCartellaAppDes() const { return m_appDes; }
    // The locale named by the chosen country key: the part that is the
    // program's locale, else a part of five characters in its language,
    // else the first part of five characters, else of two, else the active
    // language's locale.
    QLocale GetLocaleEsempi() const;
    static QLocale LocaleDaChiaveNazione(const QString &countryKey);
    QString GetFileEsempio() const { return m_esempio; }
    QString GetChiaveNazione() const { return m_nazione; }

protected slots:
    void AggiornaListBoxNazioni();
    void AggiornaListBoxGruppi();
    void AggiornaListBoxApp();
    void AggiornaListBoxEsempi();
    void CmSelChangeListaGruppi(const QModelIndex &index);
    void CmSelChangeListaApp(const QModelIndex &index);
    void CmSelChangeListaEsempi(const QModelIndex &index);
    void CmSelChangeListaNazioni(int row);
    void CmDblClickListaEsempi(const QModelIndex &index);

private:
    void AdattaLarghezze();
    Ui_DlgZelCartellaCreaNuova *ui = nullptr;
    ListaContCampo m_catalogue;
    int m_gruppo = 0;
    CartellaAppDes m_appDes;
    QString m_nazione;
    QString m_esempio;
    ListaContCampo m_listGruppi;
    ListaContCampo m_listApp;
    ListaContCampo m_listNazioni;
    ListaContCampo m_listEsempi;
    ZelPairModel *m_modelGruppi = nullptr;
    ZelPairModel *m_modelApp = nullptr;
    ZelPairModel *m_modelNazioni = nullptr;
    ZelPairModel *m_modelEsempi = nullptr;
};
