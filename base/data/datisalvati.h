#pragma once
// Whether rows or field records hold the same stored data: what decides if
// a table rebuilt with the same content is a change to save. The position
// a row was extracted from and its drawn line count are not stored, so
// they are not compared.
class ContCampo;
class RigaList;
class TipoRiga;

// The same fields with the same texts, in the same order.
bool StessiCampi(const ContCampo &a, const ContCampo &b);
// Every member the document file stores is the same.
bool StessiDatiSalvati(const TipoRiga &a, const TipoRiga &b);
// The same number of rows, each with the same stored members.
bool StessiDatiSalvati(const RigaList &a, const RigaList &b);
