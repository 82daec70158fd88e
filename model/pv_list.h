#pragma once
// CDList: the intrusive doubly linked list behind every in-memory collection
// (categories, records, scratch index lists). A node carries its own links, so
// a category or a record is itself the node. A derived list gives its order
// through CompareFunc; InsertSeq keeps that order, Append ignores it.
//
// Ownership: a node linked into a list belongs to the list. Delete, DeleteAll
// and the destructor destroy the nodes they remove; Unlink hands the node back
// to the caller. A node is linked into at most one list at a time.
//
// Callers walk a list themselves: from `first` along `next`, or from `last`
// along `prev`, and read `count` directly.

class CDListNode
{
public:
    CDListNode() = default;
    CDListNode(const CDListNode&) = delete;
    CDListNode& operator=(const CDListNode&) = delete;
    virtual ~CDListNode() = default;

    CDListNode* prev = nullptr; // null for the first node
    CDListNode* next = nullptr; // null for the last node
};

class CDList
{
public:
    CDList() = default;
    CDList(const CDList&) = delete;
    CDList& operator=(const CDList&) = delete;
    virtual ~CDList();

    // Negative when a goes before b, positive when after, 0 when equal in the
    // order. b may be null, standing for the end of the list: the result must
    // then be negative. InsertSeq never passes a null a.
    virtual int CompareFunc(CDListNode* a, CDListNode* b) = 0;

    // Links the node after the last node. A null node is ignored.
    void Append(CDListNode* node);
    // Links the node in order. False when it was not linked: a null node, an
    // equal node exists and allowEqual is false, or no place was found; the
    // caller then keeps the node. With allowEqual a node equal to others goes
    // right after the first of them.
    bool InsertSeq(CDListNode* node, bool allowEqual);
    // Takes the node out; the caller owns it afterwards. The node's own links
    // are left as they were. The count never goes below 0.
    void Unlink(CDListNode* node);
    // Unlink, then destroy the node.
    void Delete(CDListNode* node);
    // Destroys every node, first to last; the list is then empty.
    void DeleteAll();

    CDListNode* first = nullptr; // null when empty
    CDListNode* last = nullptr;  // null when empty
    int count = 0;               // number of linked nodes

private:
    void LinkAfter(CDListNode* cur, CDListNode* node);
    void LinkBefore(CDListNode* cur, CDListNode* node);
};
