// The Flex type (400.300.100): the address book's frame under a class and
// texts of its own. It has the same tables, views, columns, compositions,
// stored label slots, conversion and smart fill as ZelRubrica; its table,
// view and column names and the compositions' description are looked up in
// the context "FlexText", its messages in "FlexMsg", the names of its
// presets in the context "Flex". Its kind is 0 (data) unless its creator
// sets another.
//
// Nothing creates it: the catalogue knows 400.300.100 but the factory of
// application types makes no object for it, and no window is registered
// for it.
#pragma once

#include "zelapp/rubrica/rubricamsg.h"
#include "zelapp/rubrica/zelrubrica.h"

class FlexText : public RubrText
{
public:
    FlexText(TextId id, int count = -1)
        : RubrText("FlexText", id, count)
    {
    }
};

class FlexMsg : public RubricaMsg
{
public:
    FlexMsg(TextId id, int count = -1)
        : RubricaMsg("FlexMsg", id, count)
    {
    }
};

class Flex : public ZelRubrica
{
public:
    Flex(ZelCartella *document, const OpzioniCreaCartella &options);

    TextDef Testo(RubrText::TextId id) const override;
    const char *ContestoPreset() const override;
};
