// The record file of the headerless files of the program's second
// generation: 6-byte record headers (id, depth, payload length, 16 bits
// each, little-endian) and 8-bit payloads (fields introduced by 0x01 and a
// code byte). Records 900 and 901 switch the payload complement on and off;
// they are consumed here. A record whose payload the file does not hold in
// full is refused, never returned with the part that was there.
#pragma once

#include "system/contcampo.h"
#include "system/tipofile.h"

class TipoFileParsecVer2 : public TipoFile
{
public:
    explicit TipoFileParsecVer2(const QString &path = QString());

    void NotifyError() override;
    // The next record; false at the end of the file or on a record that
    // cannot be read (then id, depth and record are cleared).
    bool ReadNextStru();

    int CurrentId() const { return m_id; }
    int CurrentLevel() const { return m_depth; }
    const ContCampo &CurrentRecord() const { return m_record; }

private:
    ContCampo m_record;
    qint16 m_id = 0;
    qint16 m_depth = 0;
    qint16 m_length = 0;
    bool m_complement = false;
};
