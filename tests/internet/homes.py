"""Internet bouts between two homes behind routers, on a small internet of
network namespaces made on this machine.

A "public" namespace runs the meeting place (mosquitto) and the relay
(coturn) on documentation addresses (203.0.113.0/24), on a bridge that the
routers of two homes join. Each home (198.18.1.0/24, 198.19.1.0/24) is a
player's namespace behind its router's namespace, which masquerades (or,
for an open home, routes without NAT, or masquerades to random ports).
Bouts run between two drivers, one in each home, by an invitation.

Everything made is removed at the end; only addresses inside the made
namespaces are used. Without root it says that it did not run.

Usage: homes.py DRIVER WORK_FOLDER
"""

import functools
import ipaddress
import itertools
import os
import re
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import threading
import time

driver_path, work = sys.argv[1], sys.argv[2]
SANITIZED = b"libasan.so" in subprocess.run(["ldd", driver_path], capture_output=True).stdout
PREFIX = f"mf{os.getpid() % 100000}"  # names of this run's own namespaces
PUBLIC = "203.0.113.1"
PASSWORD = "bout-relay-secret"
made = []  # namespaces, to remove at the end
started = []  # processes, to end by their id


def fail(message):
    print("FAILED: " + message)
    cleanup()
    sys.exit(1)


def run(*args, check=True):
    result = subprocess.run(args, capture_output=True, text=True)
    if check and result.returncode != 0:
        fail(" ".join(args) + ": " + result.stderr.strip())
    return result


def ns(name, *args, check=True):
    return run("ip", "netns", "exec", PREFIX + name, *args, check=check)


def cleanup():
    for proc in started:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    for name in reversed(made):
        run("ip", "netns", "del", PREFIX + name, check=False)
        shutil.rmtree(f"/etc/netns/{PREFIX}{name}", ignore_errors=True)
    made.clear()


def namespace(name):
    run("ip", "netns", "add", PREFIX + name)
    made.append(name)
    ns(name, "ip", "link", "set", "lo", "up")


def wire(a, a_if, b, b_if):
    """A veth pair between two namespaces."""
    run("ip", "link", "add", "tmp0", "type", "veth", "peer", "name", "tmp1")
    run("ip", "link", "set", "tmp0", "netns", PREFIX + a)
    run("ip", "link", "set", "tmp1", "netns", PREFIX + b)
    ns(a, "ip", "link", "set", "tmp0", "name", a_if)
    ns(b, "ip", "link", "set", "tmp1", "name", b_if)
    ns(a, "ip", "link", "set", a_if, "up")
    ns(b, "ip", "link", "set", b_if, "up")


def build(homes):
    """homes: for each home, its router's kind: open, nat or random."""
    namespace("pub")
    ns("pub", "ip", "link", "add", "br0", "type", "bridge")
    ns("pub", "ip", "addr", "add", PUBLIC + "/24", "dev", "br0")
    ns("pub", "ip", "link", "set", "br0", "up")
    ns("pub", "sysctl", "-qw", "net.ipv4.ip_forward=1")
    ns("pub", "sysctl", "-qw", "net.ipv4.conf.all.send_redirects=0")
    ns("pub", "sysctl", "-qw", "net.ipv4.conf.br0.send_redirects=0")
    # The rest of the internet: what goes to an address nobody here has
    # (a home's own address, say) is lost without a word, as out there. A
    # relay told "no route" drops the whole allocation.
    ns("pub", "ip", "neigh", "add", "203.0.113.254", "lladdr", "02:00:00:00:00:fe", "dev", "br0", "nud", "permanent")
    ns("pub", "ip", "route", "add", "default", "via", "203.0.113.254")
    for i, kind in enumerate(homes, start=1):
        router, home, lan = f"r{i}", f"h{i}", f"198.{17 + i}.1"
        namespace(router)
        namespace(home)
        wire("pub", f"up{i}", router, "wan")
        ns("pub", "ip", "link", "set", f"up{i}", "master", "br0")
        ns(router, "ip", "addr", "add", f"203.0.113.{10 + i}/24", "dev", "wan")
        ns(router, "ip", "route", "add", "default", "via", PUBLIC)
        ns(router, "sysctl", "-qw", "net.ipv4.ip_forward=1")
        wire(router, "lan", home, "eth0")
        # The players name the relay by its host's name, as out there
        # (ip netns exec puts this file in the namespace's /etc).
        os.makedirs(f"/etc/netns/{PREFIX}{home}", exist_ok=True)
        with open(f"/etc/netns/{PREFIX}{home}/hosts", "w") as f:
            f.write(f"127.0.0.1 localhost\n{PUBLIC} relay.example\n")
        ns(router, "ip", "addr", "add", f"{lan}.1/24", "dev", "lan")
        ns(home, "ip", "addr", "add", f"{lan}.2/24", "dev", "eth0")
        ns(home, "ip", "route", "add", "default", "via", f"{lan}.1")
        if kind == "open":
            ns("pub", "ip", "route", "add", f"{lan}.0/24", "via", f"203.0.113.{10 + i}")
        else:
            flags = " fully-random" if kind == "random" else ""
            rules = (f"table ip nat {{\n chain post {{\n  type nat hook postrouting priority 100;\n"
                     f"  oifname \"wan\" masquerade{flags}\n }}\n}}\n")
            result = subprocess.run(["ip", "netns", "exec", PREFIX + router, "nft", "-f", "-"], input=rules,
                                    capture_output=True, text=True)
            if result.returncode != 0:
                fail("nft: " + result.stderr.strip())


def start_servers(work_folder):
    """The meeting place and the relay, and a capture of all that reaches
    them: a listener on every topic of the broker and tcpdump on the
    servers' address."""
    broker_conf = os.path.join(work_folder, "mosquitto.conf")
    with open(broker_conf, "w") as f:
        f.write(f"listener 1883 {PUBLIC}\nallow_anonymous true\npersistence false\n")
    servers = {
        "broker": ["mosquitto", "-c", broker_conf],
        "relay": ["turnserver", "-n", "--listening-ip", PUBLIC, "--relay-ip", PUBLIC, "--external-ip", PUBLIC,
                  "--listening-port", "3478", "--lt-cred-mech", "--user", f"mofurin:{PASSWORD}", "--realm", "mofurin",
                  "--fingerprint", "--no-tcp-relay", "--no-cli", "--no-tls", "--no-dtls", "--verbose",
                  "--log-file", os.path.join(work_folder, "turn.log")],
        # The servers' own traffic: the public namespace also routes the small
        # internet, and what its router says (ICMP) is not theirs.
        "capture": ["tcpdump", "-i", "br0", "-n", "-U", "-w", os.path.join(work_folder, "servers.pcap"),
                    "host", PUBLIC, "and", "not", "icmp"],
    }
    for name, command in servers.items():
        servers[name] = subprocess.Popen(["ip", "netns", "exec", PREFIX + "pub"] + command,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(servers[name])
    time.sleep(1.0)
    listener = open(os.path.join(work_folder, "topics.txt"), "w")
    servers["listener"] = subprocess.Popen(
        ["ip", "netns", "exec", PREFIX + "pub", "mosquitto_sub", "-h", PUBLIC, "-t", "#", "-F", "%t %x"],
        stdout=listener, stderr=subprocess.DEVNULL)
    started.append(servers["listener"])
    return servers


def stop(process):
    process.terminate()
    process.wait(timeout=10)


class Game:
    def __init__(self, home, name):
        self.name = name
        self.done = False  # its driver stopped as its bout closed
        self.folder = os.path.join(work, name)
        os.makedirs(self.folder, exist_ok=True)
        self.log = open(os.path.join(work, name.replace(" ", "-") + ".log"), "w")
        self.proc = subprocess.Popen(
            ["ip", "netns", "exec", PREFIX + home, driver_path, "--mute", "--data-dir", self.folder,
             "--meeting-place", f"mqtt://{PUBLIC}:1883", "--relay", f"turn://mofurin:{PASSWORD}@relay.example:3478"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True, encoding="utf-8",
            cwd=self.folder)
        started.append(self.proc)

    def send(self, *commands):
        self.post(*commands)
        return self.collect()

    def post(self, *commands):
        """Both drivers work at once: each runs its commands while the other does."""
        self.proc.stdin.write("\n".join(commands + ("screens",)) + "\n")
        self.proc.stdin.flush()

    def collect(self, errors_fail=True):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                fail(f"{self.name}'s driver ended (status {self.proc.wait()}): " + " / ".join(lines[-5:]))
            line = line.rstrip("\n")
            self.log.write(line + "\n")
            lines.append(line)
            if errors_fail and line.startswith("error:") and "was not shown" not in line:
                fail(f"{self.name}: {line}")
            if line.startswith("screens = ") or line == "[end]" or line.startswith("error:"):
                return lines

    def shown(self, lines, screen):
        return screen in lines[-1][len("screens = "):].split(" ")

    def choose_if_asked(self):
        out = self.send_to_bout("print Form1.HV125.visible", "print Form1.WAZA.items")
        if "Form1.HV125.visible = true" not in out:
            return False
        items = [l for l in out if l.startswith("Form1.WAZA.items = ")][0][len("Form1.WAZA.items = "):]
        for item in items.split("|"):
            if item != "---NO DATA":
                self.send_to_bout(f"select Form1.WAZA {item}", "wait 16", "click Form1.IIYO(0)")
                return True
        return False

    def send_to_bout(self, *commands):
        """Commands to the battle screen, which a broken link may close
        between two of them: the driver then stops, its records kept."""
        self.post(*commands)
        out = self.collect(errors_fail=False)
        if out and out[-1].startswith("error:"):
            if "is not open" not in out[-1]:
                fail(f"{self.name}: {out[-1]}")
            self.done = True
        return out

    def left_the_bout(self, lines):
        return self.done or self.shown(lines, "Form4")

    def ending(self):
        folder = os.path.join(self.folder, "replays")
        records = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        if not records:
            return "none"
        with open(os.path.join(folder, records[-1]), encoding="utf-8") as f:
            text = f.read()
        return text.split("\nend ", 1)[1].split("\n", 1)[0]

    def words(self):
        """The fighters' names and their techniques' names in the last record."""
        folder = os.path.join(self.folder, "replays")
        with open(os.path.join(folder, sorted(os.listdir(folder))[-1]), encoding="utf-8") as f:
            lines = f.read().split("\n")
        names = [l.split(" ", 4)[4] for l in lines if l.startswith("fighter ")]
        # A technique is written after its kind, in three letters: "H--", "BR-".
        moves = [l.split(" ", 4)[4][3:] for l in lines if l.startswith("slot ") and "NO DATA" not in l]
        return names + moves

    def told(self):
        return [l for l in self.send("print Form11.Label1") if l.startswith("Form11.Label1 = ")][0].split(" = ", 1)[1]

    def wait_until_told(self, texts, seconds, meanwhile=()):
        """The link window's status line, once it says one of texts; the
        games meanwhile go on in their own time (a driver's game runs only
        while it is given something to do)."""
        for _ in range(int(seconds * 2)):
            said = self.told()
            if any(t in said for t in texts):
                return said
            for game in meanwhile:
                game.post("wait 500")
            self.send("wait 500")
            for game in meanwhile:
                game.collect()
        fail(f"{self.name} was not told any of {texts} in {seconds} s; it says: {self.told()}")

    def quit(self):
        if not self.done:
            self.proc.stdin.close()
        self.proc.wait(timeout=10)


def open_hub(*games):
    for game, key in zip(games, itertools.cycle((49, 50, 51))):
        game.send("click Form2.o1", f"key Form3 {key}", "click Form3.Command1", "scroll Form4.SPEED 1",
                  "click Form4.Check1")


def invite(host):
    return [l for l in host.send("invite") if l.startswith("invitation = ")][0].split(" = ", 1)[1]


def bout(host, guest, expect_ways, code=None, while_fighting=lambda: None, lan_address=None):
    """One bout by an invitation (or, given the host's address, on the LAN;
    or, given neither, one the guest has joined already); returns how it
    ran, when it opened, how it ended and how long its rounds took on the
    host. while_fighting runs once both are in the bout."""
    started_at = time.monotonic()
    if lan_address:
        host.send("click Form4.Check2", "click Form4.Command2")
        started_at = time.monotonic()
        guest.send(f"type Form4.Text1 {lan_address}", "click Form4.Command2")
    elif code:
        guest.send(f"join {code}")  # without one, the guest has joined already
    for _ in range(600):
        guest.post("wait 50")
        host.post("wait 50")
        g, h = guest.collect(), host.collect()
        if guest.shown(g, "Form1") and host.shown(h, "Form1"):
            break
    else:
        fail(f"the bout did not open: host {host.told()}, guest {guest.told()}")
    joined_s = time.monotonic() - started_at
    way = [l for l in guest.send("connection") if l.startswith("connection = ")][0].split(" = ", 1)[1]
    if way not in expect_ways:
        fail(f"the link ran {way}, not {' or '.join(expect_ways)}")
    while_fighting()
    choices = []
    for _ in range(4000):
        playing = [game for game in (host, guest) if not game.done]
        for game in playing:
            game.post("wait 50")
        seen = {game.name: game.collect() for game in playing}
        for game in playing:
            if game.shown(seen[game.name], "Form1") and game.choose_if_asked() and game is host:
                choices.append(time.monotonic())
        if all(game.left_the_bout(seen.get(game.name, [])) for game in (host, guest)):
            break
    else:
        fail("the bout never ended")
    mirror = {"won": "lost", "lost": "won", "both": "both", "unfinished": "unfinished"}
    h_end, g_end = host.ending(), guest.ending()
    if mirror.get(h_end) != g_end:
        fail(f"the records disagree: host {h_end}, guest {g_end}")
    return way, joined_s, h_end, [b - a for a, b in zip(choices, choices[1:])]


NO_SUCH_INVITATION = "この招待コードの相手が見つかりません"
NOT_A_CODE = "招待コードが正しくありません"
NO_MEETING_PLACE = "待ち合わせ場所のサーバーにつながりません"
NO_PATH = "相手までの道が見つかりませんでした"
TAKEN = "この招待コードは、もうほかの人が使っています"
CONNECTED = ["インターネットで直接つながりました", "中継サーバーを通してつながりました"]
ROUTERS = ["203.0.113.11", "203.0.113.12"]  # the homes' outside addresses (build())


def tamper_with_the_relay():
    """From now on, one byte of the bout's stream changes on its way out of
    the relay: in a data piece of the reliable stream (not an ICE check,
    which carries STUN's magic cookie), a byte inside its sealed text."""
    rules = ("table ip tamper {\n chain out {\n  type filter hook output priority 0;\n"
             f"  ip saddr {PUBLIC} udp sport 3478 udp length > 54 @th,96,32 0 @th,128,32 != 0x2112a442"
             " @th,320,8 != 0x5a limit rate 1/hour burst 1 packets @th,320,8 set 0x5a udp checksum set 0\n }\n}\n")
    result = subprocess.run(["ip", "netns", "exec", PREFIX + "pub", "nft", "-f", "-"], input=rules,
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail("nft: " + result.stderr.strip())


def udp_payloads(work_folder):
    """(source port, destination port, payload) of every IPv4 UDP datagram
    in the servers' capture (pcap of Ethernet frames); a record cut short by
    the capture's end is left out."""
    with open(os.path.join(work_folder, "servers.pcap"), "rb") as f:
        data = f.read()
    order = "<" if data[:4] in (b"\xd4\xc3\xb2\xa1", b"\x4d\x3c\xb2\xa1") else ">"
    at = 24
    while at + 16 <= len(data):
        length = struct.unpack_from(order + "I", data, at + 8)[0]
        frame = data[at + 16:at + 16 + length]
        at += 16 + length
        if len(frame) < 42 or frame[12:14] != b"\x08\x00" or frame[23] != 17:
            continue
        ip = frame[14:]
        header = (ip[0] & 0x0F) * 4
        source, destination, size = struct.unpack_from(">HHH", ip, header)
        yield source, destination, ip[header + 8:header + size]


def relay_messages(work_folder):
    """What went between the players and the relay: (STUN message type, its
    peer addresses, the application data it carries), with type None for
    ChannelData."""
    for source, destination, message in udp_payloads(work_folder):
        if 3478 not in (source, destination):
            continue  # the relay's own ports speak to the peers in the players' own bytes
        if len(message) >= 4 and message[0] >> 6 == 1:  # ChannelData: channel, length, data
            yield None, [], message[4:4 + struct.unpack_from(">H", message, 2)[0]]
            continue
        if len(message) < 20 or message[4:8] != b"\x21\x12\xa4\x42":
            continue
        kind, peers, data, at = struct.unpack_from(">H", message)[0], [], b"", 20
        while at + 4 <= len(message):
            attribute, size = struct.unpack_from(">HH", message, at)
            value = message[at + 4:at + 4 + size]
            if attribute == 0x0012 and len(value) == 8 and value[1] == 1:  # XOR-PEER-ADDRESS, IPv4
                peers.append(socket.inet_ntoa(bytes(a ^ b for a, b in zip(value[4:8], message[4:8]))))
            elif attribute == 0x0013:  # DATA
                data = value
            at += 4 + (size + 3) // 4 * 4
        yield kind, peers, data


def relay_permissions(work_folder, routers):
    """The peers the players asked the relay to let through (CreatePermission,
    ChannelBind) and to send to (Send indication): between two homes, a home
    behind a router is reached by its outside address only, and its LAN
    address, which means nothing out here, is never named (an open home's
    address is its outside one). Returns how many permissions were asked
    for."""
    lan = ipaddress.ip_network("198.18.0.0/15")
    outside = {f"198.{17 + i}.1.2" for i, kind in enumerate(routers, start=1) if kind == "open"}
    permissions, named = 0, set()
    for kind, peers, _ in relay_messages(work_folder):
        if kind in (0x0008, 0x0009):
            permissions += len(peers)
        if kind in (0x0008, 0x0009, 0x0016):
            named.update(p for p in peers if ipaddress.ip_address(p) in lan and p not in outside)
    if named:
        fail("the relay was asked to let through a home's LAN address: " + ", ".join(sorted(named)))
    return permissions


def leaks(work_folder, code, games):
    """What of the players' own the servers could read: the homes' addresses,
    the code, the fighters' and techniques' names."""
    secrets = {code: [code.encode()], code.replace("-", ""): [code.replace("-", "").encode()]}
    for home in ("198.18.1.2", "198.19.1.2"):
        secrets[home] = [home.encode(), bytes(int(x) for x in home.split("."))]
    for game in games:
        for word in game.words():
            secrets[word] = [word.encode("utf-8"), word.encode("cp932")]
    with open(os.path.join(work_folder, "servers.pcap"), "rb") as f:
        seen = f.read()
    notes = 0
    with open(os.path.join(work_folder, "topics.txt")) as f:
        for line in f:
            topic, _, payload = line.strip().partition(" ")
            seen += topic.encode() + bytes.fromhex(payload)
            notes += 1
    if notes < 2 or len(seen) < 10000:
        fail(f"the capture saw too little to say anything ({notes} notes, {len(seen)} bytes)")
    found = [word for word, forms in secrets.items() if any(form in seen for form in forms)]
    # The routers' addresses are in every header the servers get; but what
    # they carry for the players (the notes, the relayed data) names no home.
    with open(os.path.join(work_folder, "topics.txt")) as f:
        carried = [bytes.fromhex(line.strip().partition(" ")[2]) for line in f]
    relayed = [data for kind, _, data in relay_messages(work_folder) if kind in (None, 0x0016, 0x0017) and data]
    if sum(map(len, relayed)) < 2000:
        fail(f"the relay carried too little to say anything ({sum(map(len, relayed))} bytes)")
    for router in ROUTERS:
        if any(form in piece for piece in carried + relayed for form in (router.encode(), socket.inet_aton(router))):
            found.append(router)
    return sorted(found)


def cases():
    """Bouts by invitation between two homes, as their routers allow, and
    what goes wrong on the way."""
    fights = [
        # name, the routers, the guest's home, the ways ICE may take
        ("an open home and a home behind a masquerade", ["open", "nat"], "h2", {"direct"}),
        ("both players in one home", ["nat"], "h1", {"direct"}),
        ("a home behind random ports", ["nat", "random"], "h2", {"relayed"}),
        ("two homes behind masquerades", ["nat", "nat"], "h2", {"direct", "relayed"}),
    ]
    # Two Linux routers punched at once collide in conntrack: the second
    # packet out of a home finds its port taken by the other's packet in and
    # leaves by a new one, which the other router does not let in; so ICE
    # takes the relay there.
    for fight_case in fights:
        yield fight_case[0], functools.partial(fight, *fight_case)
    yield "two guests racing for a code, a late one, and privacy", taken_code_and_privacy
    yield "offers handed back and a note of a megabyte", strangers
    yield "a byte changed in the relay", changed_byte
    yield "servers stopped and codes mistyped", faults


def homes(routers, *players):
    """A fresh small internet with its servers, and a game on the hub for
    each player (its home, its name)."""
    build(routers)
    servers = start_servers(work)
    games = [Game(home, name) for home, name in players]
    open_hub(*games)
    return servers, games


def fight(name, routers, guest_home, ways):
    servers, (host, guest) = homes(routers, ("h1", name + " host"), (guest_home, name + " guest"))
    way, joined_s, _, _ = bout(host, guest, ways, invite(host))
    relay = ""
    if len(routers) > 1:  # in one home, the LAN is the way
        stop(servers["capture"])
        permissions = relay_permissions(work, routers)
        if way == "relayed" and permissions == 0:
            fail("a relayed bout asked the relay for no permission: its view of the homes says nothing")
        relay = f", the relay asked for {permissions} permissions, none for a LAN"
    print(f"{name}: {way}, the bout opened {joined_s:.1f} s after the join{relay}")
    return host, guest


def race(host, code, first, second):
    """Two guests join one code at the same moment: the host takes one of
    them, and the other is told that the code is taken, in a few seconds,
    and is never told that it connected. Returns the one taken, the one
    turned away."""
    first.post(f"join {code}")
    second.post(f"join {code}")
    first.collect()
    second.collect()
    for _ in range(40):
        for game in (host, first, second):
            game.post("wait 100")
        for game in (host, first, second):
            game.collect()
        said = {game: game.told() for game in (first, second)}
        turned = [game for game in said if TAKEN in said[game]]
        if len(turned) == 2:
            fail("both guests racing for one code were turned away")
        if turned:
            return (second if turned[0] is first else first), turned[0]
    fail(f"neither guest racing for one code was told it is taken: {' / '.join(said.values())}")


def taken_code_and_privacy():
    """Two guests race for one code, and while the bout of the one taken is
    under way a third player types it too: both others are told that the
    code is taken, and the bout goes on to its end. Nothing the servers saw
    tells who played whom, from where, or what they did."""
    routers = ["nat", "random"]
    servers, (host, guest, rival, late) = homes(routers, ("h1", "privacy host"), ("h2", "privacy guest"),
                                                ("h2", "rival guest"), ("h2", "late guest"))
    code = invite(host)
    guest, rival = race(host, code, guest, rival)

    def late_offer():
        late.send(f"join {code}")
        if TAKEN not in late.wait_until_told([TAKEN] + CONNECTED, 5, meanwhile=[host, guest]):
            fail("a third player joined a bout under way")

    _, _, ending, _ = bout(host, guest, {"relayed"}, while_fighting=late_offer)
    if ending == "unfinished":
        fail("the bout with guests turned away around it did not end normally")
    for other in (rival, late):
        if TAKEN not in other.told() or other.ending() != "none":
            fail(f"{other.name}, turned away, played or was told, after the bout: {other.told()}")
    stop(servers["listener"])
    stop(servers["capture"])
    permissions = relay_permissions(work, routers)
    if permissions == 0:
        fail("the relay was asked for no permission: its view of the homes says nothing")
    found = leaks(work, code, [host, guest])
    if found:
        fail("the servers could read " + ", ".join(found))
    print(f"of two guests racing, {rival.name} was told the code is taken, as was a late one; the relay was asked "
          f"{permissions} permissions, none for a LAN; the servers read none of the players' own")
    return host, guest, rival, late


def reflect_offers():
    """A meeting place that hands every offer back on its code as the answer;
    returns the offer topics it reflected, as it goes."""
    offers = subprocess.Popen(["ip", "netns", "exec", PREFIX + "pub", "mosquitto_sub", "-h", PUBLIC, "-t",
                               "mofurin/+/offer", "-F", "%t %x"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True)
    started.append(offers)
    reflected = []

    def reflect():  # until the listener is ended with the rest
        for line in offers.stdout:
            topic, _, payload = line.strip().partition(" ")
            subprocess.run(["ip", "netns", "exec", PREFIX + "pub", "mosquitto_pub", "-h", PUBLIC, "-t",
                            topic.rsplit("/", 1)[0] + "/answer", "-s"], input=bytes.fromhex(payload),
                           capture_output=True)
            reflected.append(topic)

    threading.Thread(target=reflect, daemon=True).start()
    return reflected


def offer_topics(count):
    """The offer topics of the codes the meeting place has heard of (in
    SUBSCRIBE or PUBLISH), in their order, once there are count of them."""
    for _ in range(50):
        with open(os.path.join(work, "servers.pcap"), "rb") as f:
            topics = list(dict.fromkeys(t.decode() for t in re.findall(rb"mofurin/[0-9a-f]+/offer", f.read())))
        if len(topics) >= count:
            return topics
        time.sleep(0.1)
    fail(f"the meeting place heard of {len(topics)} codes, not {count}")


def memory_kib(game, field):
    """VmRSS (what the game holds now) or VmHWM (the most it held since
    forget_peak)."""
    with open(f"/proc/{game.proc.pid}/status") as f:
        return int([line for line in f if line.startswith(field + ":")][0].split()[1])


def forget_peak(game):
    with open(f"/proc/{game.proc.pid}/clear_refs", "w") as f:
        f.write("5")


def strangers():
    """What a meeting place may do to the notes: hand a guest's offer back to
    it as the answer, or pass a host a note of a megabyte. The first
    connects nobody; the second weighs nothing on the host; neither spoils
    the invitation."""
    servers, (host, guest, lonely) = homes(["open", "nat"], ("h1", "meddled host"), ("h2", "meddled guest"),
                                           ("h2", "lonely guest"))
    reflected = reflect_offers()
    given_up = invite(host)
    code = invite(host)  # a new code: nobody waits behind the first any more
    given_up_topic, topic = offer_topics(2)

    forget_peak(host)
    before = memory_kib(host, "VmRSS")
    note = os.urandom(1 << 20)
    subprocess.run(["ip", "netns", "exec", PREFIX + "pub", "mosquitto_pub", "-h", PUBLIC, "-q", "1", "-t", topic,
                    "-s"], input=note, check=True)
    host.send("wait 2000")
    grown, peak = memory_kib(host, "VmRSS") - before, memory_kib(host, "VmHWM") - before
    with open(os.path.join(work, "topics.txt")) as f:
        if not any(line.startswith(f"{topic} {note[:16].hex()}") and len(line) > 2 * len(note) for line in f):
            fail("the meeting place did not pass on the note of a megabyte")
    # The meeting place's client holds a note twice as it hands it over (as
    # read, and as a message): a megabyte more at the peak is the game's copy.
    # (The address sanitizer's allocator keeps freed memory aside: there the
    # figures say nothing.)
    if not SANITIZED and (grown > 2048 or peak > 2560):
        fail(f"a note of a megabyte grew the waiting host by {grown} KiB, at the peak by {peak} KiB")

    lonely.send(f"join {given_up}")
    for _ in range(50):
        if given_up_topic in reflected:
            break
        lonely.send("wait 100")
    else:
        fail("the meeting place did not hand the lonely guest's offer back")
    started_at = time.monotonic()
    bout(host, guest, {"direct"}, code)
    said = lonely.wait_until_told([NO_SUCH_INVITATION] + CONNECTED, 25)
    if NO_SUCH_INVITATION not in said:  # its own offer, handed back, was taken for an answer
        fail(f"a guest whose offer came back as the answer was told: {said}")
    if topic not in reflected:
        fail("the meeting place did not hand the guest's offer back")
    print(f"an offer handed back connected nobody (the lonely guest was told nobody answers in "
          f"{time.monotonic() - started_at:.0f} s) nor stopped a bout; a note of a megabyte grew the waiting host by "
          f"{grown} KiB, at the peak by {peak} KiB")
    return host, guest, lonely


def changed_byte():
    _, (host, guest) = homes(["nat", "random"], ("h1", "tamper host"), ("h2", "tamper guest"))
    _, _, ending, _ = bout(host, guest, {"relayed"}, invite(host), while_fighting=tamper_with_the_relay)
    if ending != "unfinished":
        fail(f"a changed byte did not end the bout as a lost link, but {ending}")
    print("a byte changed in the relay ended the bout as a lost link on both, and both records say so")
    return host, guest


def faults():
    """Each fault is told in its own words, and in time."""
    servers, (host, guest) = homes(["nat", "random"], ("h1", "faults host"), ("h2", "faults guest"))
    code = invite(host)
    slip = code[:-1] + ("1" if code[-1] != "1" else "2")
    guest.send(f"join {slip}")
    guest.wait_until_told([NOT_A_CODE], 5)
    stop(servers["relay"])
    started_at = time.monotonic()
    guest.send(f"join {code}")
    guest.wait_until_told([NO_PATH], 30, meanwhile=[host])
    host.wait_until_told([NO_PATH], 5, meanwhile=[guest])
    print(f"without the relay, a home behind random ports was told there is no way in "
          f"{time.monotonic() - started_at:.1f} s")
    stop(servers["broker"])
    host.post("invite")
    said = host.collect(errors_fail=False)
    if not any(NO_MEETING_PLACE in line for line in said):
        fail("a stopped meeting place was not told: " + " / ".join(said))
    print("a mistyped code, a stopped relay and a stopped meeting place were each told")
    return host, guest


def relay_bytes(work_folder):
    """What the players sent to and got from the relay, in UDP payload bytes."""
    shown = subprocess.run(["tcpdump", "-r", os.path.join(work_folder, "servers.pcap"), "-n", "udp port 3478"],
                           capture_output=True, text=True).stdout
    return sum(int(line.rsplit("length ", 1)[1]) for line in shown.splitlines() if "length " in line)


def measure():
    """Not a test: medians of five joins, direct and relayed; a round's
    time over ICE against TCP on the LAN between the same homes; the relay's
    bytes per bout."""
    median = statistics.median
    for way, routers in (("direct", ["open", "nat"]), ("relayed", ["nat", "random"]), ("lan", ["open", "nat"])):
        build(routers)
        servers = start_servers(work)
        joins, rounds = [], []
        for i in range(5):
            host, guest = Game("h1", f"{way} host {i}"), Game("h2", f"{way} guest {i}")
            open_hub(host, guest)
            if way == "lan":
                _, joined_s, _, times = bout(host, guest, {"lan"}, lan_address="198.18.1.2")
            else:
                _, joined_s, _, times = bout(host, guest, {way}, invite(host))
            joins.append(joined_s)
            rounds += times
            host.quit()
            guest.quit()
        time.sleep(1)
        print(f"{way}: from the join to the bout on both screens, median of 5: {median(joins):.2f} s "
              f"(all: {', '.join(f'{j:.2f}' for j in joins)}); a round, median: {median(rounds):.2f} s")
        if way == "relayed":
            stop(servers["capture"])
            print(f"relayed: the relay carried {relay_bytes(work) / 5 / 1000:.1f} kB per bout, both ways")
        cleanup()
        started.clear()


def main():
    if os.geteuid() != 0:
        print("did not run: the small internet needs root (network namespaces, nftables)")
        return 0
    for tool in ("mosquitto", "mosquitto_sub", "turnserver", "nft", "tcpdump"):
        if not shutil.which(tool):
            print(f"did not run: {tool} is missing (scripts/setup.sh installs it)")
            return 0
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    print("netem: not used (this kernel lacks it); the homes are as near as their namespaces")
    if os.environ.get("MOFURIN_MEASURE"):
        measure()
        return 0
    only = os.environ.get("MOFURIN_CASE")
    for name, case in cases():
        if only and only not in name:
            continue
        for game in case():
            game.quit()
        cleanup()
        started.clear()
    print("every case passed")
    return 0


try:
    sys.exit(main())
finally:
    cleanup()
