// IDocVisitor: the walk of a report document. The nodes drive the walk
// (their Accept); a visitor only answers. A node is entered, its children
// follow when the enter returned true, and the leave always comes, also
// after a refused enter. Line breaks and table columns get VisitNode only;
// a text node with text gets enter, text and leave, an empty one nothing.
#pragma once

namespace Report {

class INode;

class IDocVisitor
{
public:
    // Whether the walk includes the page header and footer of a document.
    virtual bool PagedMedia() = 0;
    virtual void VisitNode(const INode &node) = 0;
    virtual bool VisitNodeEnter(const INode &node) = 0;
    virtual void VisitNodeLeave(const INode &node) = 0;
    virtual void VisitNodeText(const INode &node) = 0;

protected:
    // Visitors are created and destroyed as their own class.
    ~IDocVisitor() = default;
};

} // namespace Report
