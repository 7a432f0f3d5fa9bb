// The "Outline to create new file" dialog: language, decimal points of
// amounts and of foreign-currency amounts, rounding type and address
// columns of a document about to be created. It edits its own copy of the
// creation options; the caller reads GetOpzioni() after OK. The other
// options (type, country, further flags) pass through unchanged.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/document/cartellaappdes.h"
#include "ui/dialogs/dlgbase.h"

class Ui_DlgZelCartellaImpostazioniNuova;
class ZelPairModel;

class DlgZelCartellaImpostazioniNuova : public DlgBase
{
    Q_OBJECT
public:
    DlgZelCartellaImpostazioniNuova(const OpzioniCreaCartella &options, QWidget *parent = nullptr);
    ~DlgZelCartellaImpostazioniNuova() override;

    // Only the language (and rounding and addresses): the decimal points
    // are hidden, and come back as passed.
    void SetSoloLingua(bool soloLingua);
    const OpzioniCreaCartella &GetOpzioni() const { return m_opzioni; }

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();

private:
    Ui_DlgZelCartellaImpostazioniNuova *ui = nullptr;
    OpzioniCreaCartella m_opzioni;
    ListaContCampo m_lingue;
    ZelPairModel *m_modelLingue = nullptr;
    ZelPairModel *m_modelArrotondamento = nullptr;
};
