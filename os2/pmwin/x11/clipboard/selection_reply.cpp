/*
 * Builds the SelectionNotify event for a selection request by copying the request's fields, and
 * leaves sending it to the caller.
 */
#include "selection_reply.h"

XSelectionEvent selection_reply(const XSelectionRequestEvent &request)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = request.property != None ? request.property : request.target;
    return reply;
}
