#include "zelapp/rubrica/flex.h"

Flex::Flex(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelRubrica(document, options)
{
    // Not the factory's kind from the subtype: data until set.
    SetTipoRubrica(TIPO_NIENTE);
}

TextDef Flex::Testo(RubrText::TextId id) const
{
    return FlexText(id);
}

const char *Flex::ContestoPreset() const
{
    return "Flex";
}
