#ifndef ZELAPP_CONTBASE_COLONNECONTA_H
#define ZELAPP_CONTBASE_COLONNECONTA_H

// Small builders the accounting types share when they make their column
// lists and views: a text definition, showing or hiding a set of columns,
// and a system view copied from a column list.

#include "base/data/colonnalist.h"
#include "base/data/tipodefcampo.h"

#include <initializer_list>

namespace ColonneConta {

inline TipoDefCampo testo(bool upper = false)
{
    TipoDefCampo def(TVC_Testo);
    def.maiuscolo = upper;
    return def;
}

inline void mostra(ColonnaList &view, std::initializer_list<qint32> columns, bool visible)
{
    for (qint32 ncd : columns)
        view.NcdSetVisibile(ncd, visible);
}

// A copy of the list as the system view with the number and the name (XML
// name from the first part of the text, name and print title from the second).
inline ColonnaList vista(const ColonnaList &list, qint32 number, const TextDef &name, const LangModule *lang)
{
    ColonnaList view = list;
    view.nrVista = number;
    view.vistaSistema = true;
    view.SetNomeVista(TipoNomeCampoCrea(name, lang), true);
    return view;
}

} // namespace ColonneConta

#endif
