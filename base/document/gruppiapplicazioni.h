// The catalogue of application types: the groups and types a document can
// have (CartellaAppDes, "100.110.100"), their translated descriptions, the
// lists the new-file dialog shows (groups, types of a group, countries, and
// the example and template documents read from the ".cfg" list files of the
// examples folder), tests on a type, and the factory CreaZelAction that the
// document manager calls to give every document its application-type object.
//
// Only static operations, no state apart from the factory registry: the
// application-type classes live in zelapp/, above this layer, and register
// one constructor per class at start-up (RegistraCostruttore); the catalogue
// decides which class a type gets, the registry only builds it. A class
// that nobody registered builds nothing (CreaZelAction returns null).
#pragma once

#include "base/document/cartellaappdes.h"

#include <QString>

class LangModule;
class ListaContCampo;
class ZelAction;
class ZelCartella;

class GruppiApplicazioni
{
public:
    // The application-type classes the factory can create.
    enum ClasseZelAction {
        CLASSE_NESSUNA = 0,
        CLASSE_CONTDOPPIA,
        CLASSE_STORICOCAMBI,
        CLASSE_CONTPROSP1,
        CLASSE_CONTCASSA,
        CLASSE_ZELRUBRICA,
        CLASSE_APPSYSTEM,
        CLASSE_PAYROLL,
        CLASSE_COUNT
    };
    using CostruttoreZelAction = ZelAction *(*)(ZelCartella *document, const OpzioniCreaCartella &options);

    // Registers (or replaces, or with null removes) the constructor of one class.
    static void RegistraCostruttore(ClasseZelAction classe, CostruttoreZelAction costruttore);
    static bool IsCostruttoreRegistrato(ClasseZelAction classe);
    // The class the factory creates for a type (group and sub-type only).
    static ClasseZelAction GetClasseZelAction(const CartellaAppDes &type);

    static QString GetGruppoDescrizione(int group, const LangModule *module = nullptr);
    static QString GetAppDescrizione(const CartellaAppDes &type, const LangModule *module = nullptr);

    static void GetGruppoListAddGruppo(int group, ListaContCampo &list);
    static void GetGruppoList(ListaContCampo &list);
    static void AddToListaCC(ListaContCampo &list, const CartellaAppDes &type);
    static void GetAppList(int group, ListaContCampo &list);
    static void GetAppListAll(ListaContCampo &list);

    static bool IsCartellaTipoContaBase(const CartellaAppDes &type);
    static bool IsCartellaTipoConIndirizziInTabConti(const CartellaAppDes &type);
    static bool IsCartellaMultiDivisa(const CartellaAppDes &type);

    static bool GetEsempi_LeggiDaFileDir(ListaContCampo &list, const QString &folder);
    static bool GetEsempi_LeggiDaFile(ListaContCampo &list, const QString &file);
    static void GetEsempi_EstraiListNazioni(const ListaContCampo &lines, ListaContCampo &countries);
    static void GetEsempi_EstraiListEsempi(int group, int subType, QString countryCodes, const ListaContCampo &lines,
                                           ListaContCampo &examples);

    // Sets the document's type to the options' type and creates its
    // application-type object (the caller owns it); null for a type without
    // one. A VAT report of older versions (135.100) becomes a cash book with
    // VAT (130.110.100) marked with the document attribute 2000 "DICHIVA".
    static ZelAction *CreaZelAction(ZelCartella *document, const OpzioniCreaCartella &options);
};
