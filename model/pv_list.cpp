/*
 * A doubly linked list that owns its nodes: Delete, DeleteAll and the destructor free them. Nodes
 * enter at the end through Append or in the order of CompareFunc through InsertSeq, and first,
 * last and count are kept in step with the links.
 */
#include "model/pv_list.h"

CDList::~CDList()
{
    DeleteAll();
}

void CDList::Append(CDListNode* node)
{
    if (!node)
        return;
    if (!first || !last) {
        node->prev = nullptr;
        node->next = nullptr;
        first = last = node;
    } else {
        last->next = node;
        node->prev = last;
        node->next = nullptr;
        last = node;
    }
    ++count;
}

// Leaves count alone; InsertSeq raises it once after either link helper.
void CDList::LinkAfter(CDListNode* cur, CDListNode* node)
{
    node->prev = cur;
    node->next = cur->next;
    if (cur->next)
        cur->next->prev = node;
    else
        last = node;
    cur->next = node;
}

void CDList::LinkBefore(CDListNode* cur, CDListNode* node)
{
    node->next = cur;
    node->prev = cur->prev;
    if (cur->prev)
        cur->prev->next = node;
    else
        first = node;
    cur->prev = node;
}

bool CDList::InsertSeq(CDListNode* node, bool allowEqual)
{
    if (!node)
        return false;
    if (!first || !last) {
        node->prev = nullptr;
        node->next = nullptr;
        first = last = node;
        ++count;
        return true;
    }
    for (CDListNode* cur = first; cur; cur = cur->next) {
        // Both comparisons are made at every step, as the derived orders expect.
        const int c1 = CompareFunc(cur, node);
        // At the last node cur->next is null, and CompareFunc must return a negative value for the
        // new node to be linked at the end.
        const int c2 = CompareFunc(node, cur->next);
        if (c1 < 0 && c2 < 0) {
            LinkAfter(cur, node);
        } else if (c1 > 0) {
            LinkBefore(cur, node);
        } else if (c1 == 0) {
            if (!allowEqual)
                return false;
            // The node goes directly behind the first equal one, ahead of other equals already
            // there.
            LinkAfter(cur, node);
        } else {
            continue;
        }
        ++count;
        return true;
    }
    // No place was found; the node is not linked and stays with the caller.
    return false;
}

// The node must be in this list. It is not freed, and its own prev and next keep their old values.
void CDList::Unlink(CDListNode* node)
{
    if (!node)
        return;
    if (node->prev)
        node->prev->next = node->next;
    else
        first = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        last = node->prev;
    count = count > 0 ? count - 1 : 0;
}

void CDList::Delete(CDListNode* node)
{
    if (!node)
        return;
    Unlink(node);
    delete node;
}

void CDList::DeleteAll()
{
    CDListNode* node = first;
    while (node) {
        CDListNode* following = node->next;
        delete node;
        node = following;
    }
    first = last = nullptr;
    count = 0;
}
