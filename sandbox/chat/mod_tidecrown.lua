-- The game's rules for the chat server. The sandbox and this module tell each other what they know through two folders:
-- "rooms/<account>" holds the name of the alliance room that the account may use, and "online/<account>" exists while
-- its event link is bound.
local jid = require "util.jid"
local stanza = require "util.stanza"

local folder = module:get_option_string("tidecrown_folder")

local function may_use(room, account)
    local name = jid.node(room.jid)
    if not name:find("_alliance-", 1, true) then
        return true
    end
    local file = io.open(folder .. "/rooms/" .. account)
    local allowed = file and file:read("*a")
    if file then
        file:close()
    end
    return allowed == name
end

local function refuse(event)
    event.origin.send(stanza.error_reply(event.stanza, "auth", "forbidden"))
    return true
end

-- A nickname is always the account's name, so that a line's sender can be trusted.
local function check_presence(event)
    local account = jid.node(event.stanza.attr.from)
    if jid.resource(event.stanza.attr.to) ~= account or not may_use(event.room, account) then
        return refuse(event)
    end
end

module:hook("muc-occupant-pre-join", check_presence, 100)
module:hook("muc-occupant-pre-change", check_presence, 100)
module:hook("muc-occupant-groupchat", function(event)
    if not may_use(event.room, jid.node(event.stanza.attr.from)) then
        return refuse(event)
    end
end, 100)

-- Whoever enters a room first gets no rights over it.
module:hook("muc-room-created", function(event)
    event.room:set_affiliation(true, jid.bare(event.stanza.attr.from), "none")
end)

local function on_event_link(change)
    return function(event)
        if event.session.resource == "QuellonNotifications" then
            change(folder .. "/online/" .. event.session.username)
        end
    end
end

module:hook("resource-bind", on_event_link(function(path) io.open(path, "w"):close() end))
module:hook("resource-unbind", on_event_link(os.remove))

-- A player's stanzas are short: a chat line, a presence, a ping. The game server's own account pushes events, which
-- may be longer. A player's longer stanza is refused, so that nobody can make other clients parse a flood.
local PLAYER_STANZA_LIMIT = 16 * 1024

local function limit_player(event)
    local origin = event.origin
    if origin.type == "c2s" and origin.username and not origin.username:match("_server$")
        and #tostring(event.stanza) > PLAYER_STANZA_LIMIT then
        if event.stanza.attr.type ~= "error" then
            origin.send(stanza.error_reply(event.stanza, "modify", "policy-violation", "The stanza is too long"))
        end
        return true
    end
end

for _, name in ipairs({ "message", "presence", "iq" }) do
    for _, kind in ipairs({ "bare", "full", "host" }) do
        module:hook("pre-" .. name .. "/" .. kind, limit_player, 1000)
    end
end
