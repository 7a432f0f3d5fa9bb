#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include "zelapp/reportivaitalia/daticontribuente.h"

const char *const ElencoRegistrazioniIvaItalia::REGISTRO_VENDITE = "Vendite";
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_CORRISPETTIVI = "Corrispettivi";
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_ACQUISTI = "Acquisti";
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_LIQUIDAZIONI = "Liquidazioni";
const char *const ElencoRegistrazioniIvaItalia::TIPOLOGIA_CLIENTE = "C";
const char *const ElencoRegistrazioniIvaItalia::TIPOLOGIA_FORNITORE = "F";

ElencoRegistrazioniIvaItalia::ElencoRegistrazioniIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente)
    : m_conta(conta), m_datiContribuente(&datiContribuente), m_journal(conta)
{
}

bool ElencoRegistrazioniIvaItalia::Calcola() { return false; }
bool ElencoRegistrazioniIvaItalia::CreaTabella() { return false; }
bool ElencoRegistrazioniIvaItalia::CampiIvaAggiungi() { return false; }
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi() { return false; }
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi_Doppia() { return false; }
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi_Semplice() { return true; }
void ElencoRegistrazioniIvaItalia::SetColAccountCustomer(long) {}
bool ElencoRegistrazioniIvaItalia::CreaVisteBase() { return false; }
bool ElencoRegistrazioniIvaItalia::PassaMovimenti(RigaList &) { return false; }
bool ElencoRegistrazioniIvaItalia::ContoCliente(const QString &) { return false; }
int ElencoRegistrazioniIvaItalia::ContaRighePeriodo(const DatiSelezionaPeriodo &, const QString &) { return 0; }
