// The message table of the accounting: errors and warnings of the chart of
// accounts, the transactions and the totals. The id() of a message
// ("ContaMsg::" and its key) is also its help topic.
//
// It sits in base/ because the group tree of the data model, which the
// accounting tables use, reports its duplicate groups with it.
#pragma once

#include "system/textdef.h"

class ContaMsg : public TextDef
{
public:
    enum TextId {
        errGruppoDoppio = 38,
    };
    // The entry of id with plural count count (-1: none); an id the table
    // does not list gives an empty definition.
    ContaMsg(TextId id, int count = -1);
};
