/*
 * Writes the event speedup request by hand: eta always goes out, events only when it is set.
 */
#include "model/network/messages/developer_messages.h"

namespace tidecrown {

void GlobalEventsSpeedupRequestData::WriteJson(base::json::Writer& writer) const {
    writer.BeginObject();
    if (events) {
        writer.Key("events");
        base::json::Write(writer, *events);
    }
    writer.Key("eta");
    writer.Integer(eta);
    writer.EndObject();
}

}  // namespace tidecrown
