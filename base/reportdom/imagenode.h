// ImageNode: an image, named by an address that the painting device
// resolves. Its text is the address.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class ImageNode : public BaseNode
{
public:
    static const QString tag; // "img"

    explicit ImageNode(const QString &url);
    ImageNode(const QString &url, const QString &classes);
    ~ImageNode() override;

    const QString &GetTag() const override { return tag; }
    QString GetText() const override { return url; }
    void SetUrl(const QString &address) { url = address; }

private:
    QString url;
};

} // namespace Report
