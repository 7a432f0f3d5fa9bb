/*
 * Edits a private copy of the options for creating a document. AggiornaDatiDialog shows the copy,
 * hiding what the file type has no use for, and LeggiDatiDialog writes the widgets back into it
 * once the dialog is accepted. After Cancel the copy still holds the values it was given.
 */
#include "ui/program/dlgzelcartellaimpostazioninuova.h"

#include "base/common/zelpairmodel.h"
#include "base/document/gruppiapplicazioni.h"
#include "system/cdecimal.h"
#include "ui/program/dlgimpostazionibase.h"

#include "ui_dlgzelcartellaimpostazioninuova.h"

DlgZelCartellaImpostazioniNuova::DlgZelCartellaImpostazioniNuova(const OpzioniCreaCartella &options,
                                                                 QWidget *parent)
    : DlgBase(parent)
    , ui(new Ui_DlgZelCartellaImpostazioniNuova)
    , m_opzioni(options)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Reading happens on the accepted signal, when the dialog is already closing, so the result of
    // LeggiDatiDialog cannot keep it open.
    connect(this, &QDialog::accepted, this, &DlgZelCartellaImpostazioniNuova::LeggiDatiDialog);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &DlgZelCartellaImpostazioniNuova::helpRequested);
    m_modelLingue = new ZelPairModel(this);
    m_modelArrotondamento = new ZelPairModel(this);
    // A spin box pulls values into its range: 8 decimals in the options would show as 6 and be
    // stored as 6 on OK.
    ui->spinBoxDecimali->setRange(0, 6);
    ui->spinBoxDecimaliValuta->setRange(0, 6);
    AggiornaDatiDialog();
}

DlgZelCartellaImpostazioniNuova::~DlgZelCartellaImpostazioniNuova()
{
    delete ui;
}

void DlgZelCartellaImpostazioniNuova::SetSoloLingua(bool soloLingua)
{
    // Hidden spin boxes keep their values and LeggiDatiDialog still reads them, so the decimals
    // pass through unchanged.
    ui->labelDecimali->setVisible(!soloLingua);
    ui->spinBoxDecimali->setVisible(!soloLingua);
    // The foreign-currency row belongs to multi-currency types only.
    const bool valuta = !soloLingua && GruppiApplicazioni::IsCartellaMultiDivisa(m_opzioni.appDes);
    ui->labelDecimaliValuta->setVisible(valuta);
    ui->spinBoxDecimaliValuta->setVisible(valuta);
}

void DlgZelCartellaImpostazioniNuova::AggiornaDatiDialog()
{
    const OpzioniCreaCartella &o = m_opzioni;
    if (!GruppiApplicazioni::IsCartellaMultiDivisa(o.appDes)) {
        ui->labelDecimaliValuta->hide();
        ui->spinBoxDecimaliValuta->hide();
    }
    if (!GruppiApplicazioni::IsCartellaTipoConIndirizziInTabConti(o.appDes))
        ui->checkBoxIndirizzi->hide();
    ui->spinBoxDecimali->setValue(o.decimaliImporto);
    ui->spinBoxDecimaliValuta->setValue(o.decimaliImportoValuta);
    ui->checkBoxIndirizzi->setChecked(o.conIndirizziInTabConti);

    m_lingue.clear();
    // Giving a default locale name adds the system's language under the key "0", which
    // LeggiDatiDialog has to translate.
    DlgImpostazioniBase::RiempiLingua(m_lingue, QLocale().name(), QString(), true);
    m_modelLingue->zelFill(m_lingue, nullptr);
    m_modelLingue->sort(1, Qt::AscendingOrder);
    ui->comboBoxLingua->setModel(m_modelLingue);
    ui->comboBoxLingua->setModelColumn(1);
    const QString name = o.locale.name();
    // A locale without an entry of its own, such as de_LI, is looked up again by its language
    // "de", and failing that the first row is taken.
    int row = m_modelLingue->zelFindRowFromKey(name);
    if (row < 0)
        row = m_modelLingue->zelFindRowFromKey(name.left(2), 1);
    ui->comboBoxLingua->setCurrentIndex(row >= 0 ? row : 0);

    m_modelArrotondamento->clear();
    // Types 1 and 0 are offered only if the options already use one of them. With type 2 the list
    // is 3, 2; with type 0 it is 3, 2, 1, 0, so the current type can be found below.
    QList<int> types{3, 2};
    if (o.tipoArrotondamento == 0 || o.tipoArrotondamento == 1)
        types << 1 << 0;
    for (int type : types)
        m_modelArrotondamento->zelAddPair(QString::number(type), CArrotonda::GetDescription(type));
    ui->comboBoxArrotondamento->setModel(m_modelArrotondamento);
    ui->comboBoxArrotondamento->setModelColumn(1);
    row = m_modelArrotondamento->zelFindRowFromKey(QString::number(o.tipoArrotondamento));
    ui->comboBoxArrotondamento->setCurrentIndex(row >= 0 ? row : 0);
}

bool DlgZelCartellaImpostazioniNuova::LeggiDatiDialog()
{
    OpzioniCreaCartella &o = m_opzioni;
    const int row = ui->comboBoxLingua->currentIndex();
    const QString key = row >= 0 ? m_modelLingue->zelGetKey(row) : QString();
    // "0" (the system's language) is no locale name: the C locale, which
    // the language look-ups take for the system's locale.
    o.locale = key == QLatin1String("0") ? QLocale::c() : QLocale(key);
    o.decimaliImporto = ui->spinBoxDecimali->value();
    // Without foreign currencies both numbers of decimals are kept equal: 2 for amounts gives 2
    // here too, whatever the hidden spin box holds.
    o.decimaliImportoValuta = GruppiApplicazioni::IsCartellaMultiDivisa(o.appDes) ? ui->spinBoxDecimaliValuta->value()
                                                                                 : o.decimaliImporto;
    const int rounding = ui->comboBoxArrotondamento->currentIndex();
    // With no row selected the rounding type stays as it was.
    if (rounding >= 0)
        o.tipoArrotondamento = m_modelArrotondamento->zelGetKey(rounding).toInt();
    o.conIndirizziInTabConti = ui->checkBoxIndirizzi->isChecked();
    return true;
}
