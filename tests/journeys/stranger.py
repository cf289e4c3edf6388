#!/usr/bin/env python3
"""A stranger on the game's chat server, with an XMPP client of its own: it asks the game's chat identities
what any client may ask, sends them error presences, or floods a room.

    stranger.py PORT ACCOUNT PASSWORD CERTIFICATE ask ADDRESS...
        Asks each address for its features, its version and a ping, and prints "<what> <answer>" for each:
        "result", the error's condition, or "unanswered".
    stranger.py PORT ACCOUNT PASSWORD CERTIFICATE presence-errors ROUNDS ADDRESS...
        Sends each address an error presence, ROUNDS times, and prints "sent".
    stranger.py PORT ACCOUNT PASSWORD CERTIFICATE flood ROOM COUNT BODY
        Enters the room under the account's name and says COUNT lines there, "{n}" in BODY standing for the
        line's number; prints "sent" once all are written, and stays until its input closes.

It exits with 2 when it cannot log in.
"""

import asyncio
import logging
import sys

import slixmpp
from slixmpp.exceptions import IqError, IqTimeout
from slixmpp.xmlstream import ET

PATIENCE = 20  # seconds for each answer

QUESTIONS = {
    "features": "http://jabber.org/protocol/disco#info",
    "version": "jabber:iq:version",
    "ping": None,
}


class Stranger(slixmpp.ClientXMPP):
    def __init__(self, account, password, certificate, job):
        super().__init__(account + "@localhost/stranger", password)
        self.ca_certs = certificate
        self.job = job
        self.failed = False
        self.add_event_handler("session_start", self.start)
        self.add_event_handler("failed_auth", self.refused)
        self.add_event_handler("connection_failed", self.refused)

    def refused(self, *_):
        self.failed = True
        self.disconnect()

    async def start(self, _):
        try:
            await self.job(self)
        finally:
            sys.stdout.flush()
            self.disconnect()

    async def ask(self, address, what):
        iq = self.make_iq_get(queryxmlns=QUESTIONS[what], ito=address)
        if what == "ping":
            iq.xml.append(ET.Element("{urn:xmpp:ping}ping"))
        try:
            await iq.send(timeout=PATIENCE)
            return "result"
        except IqError as error:
            return error.iq["error"]["condition"]
        except IqTimeout:
            return "unanswered"


def ask(addresses):
    async def job(client):
        for address in addresses:
            for what in QUESTIONS:
                print(what, await client.ask(address, what), flush=True)

    return job


def presence_errors(rounds, addresses):
    async def job(client):
        for _ in range(rounds):
            for address in addresses:
                presence = client.make_presence(pto=address, ptype="error")
                presence["error"]["type"] = "cancel"
                presence["error"]["condition"] = "item-not-found"
                presence.send()
        await client.ask("localhost", "ping")  # the server has passed them on
        print("sent", flush=True)

    return job


def flood(room, count, body):
    async def job(client):
        entry = client.make_presence(pto=room + "/" + client.boundjid.user)
        entry.xml.append(ET.Element("{http://jabber.org/protocol/muc}x"))
        entry.send()
        for number in range(1, count + 1):
            client.make_message(mto=room, mbody=body.replace("{n}", str(number)), mtype="groupchat").send()
        print("sent", flush=True)
        await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)

    return job


def main(arguments):
    port, account, password, certificate, action, *rest = arguments
    jobs = {
        "ask": lambda: ask(rest),
        "presence-errors": lambda: presence_errors(int(rest[0]), rest[1:]),
        "flood": lambda: flood(rest[0], int(rest[1]), rest[2]),
    }
    logging.basicConfig(level=logging.ERROR)
    client = Stranger(account, password, certificate, jobs[action]())
    client.connect(address=("127.0.0.1", int(port)))
    client.process(forever=False)
    return 2 if client.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
