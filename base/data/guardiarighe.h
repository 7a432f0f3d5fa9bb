// What a row list asks before it changes. The row lists of a document's
// tables answer to the document (ZelCartella), which refuses a change while
// a task works on it and the change is not the task's own; a list that no
// document owns (a copy, an import's rows, a report's) asks nobody.
#pragma once

class GuardiaRighe
{
public:
    // Whether the list may change now. A refusal is told to the person by
    // the one who refuses; the list then stays as it was.
    virtual bool CambioPermesso() const = 0;

protected:
    ~GuardiaRighe() = default;
};
