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
        moves = [l.split(" ", 4)[4].split("--", 1)[1] for l in lines if l.startswith("slot ") and "NO DATA" not in l]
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
    for game, key in zip(games, (49, 50, 51)):
        game.send("click Form2.o1", f"key Form3 {key}", "click Form3.Command1", "scroll Form4.SPEED 1",
                  "click Form4.Check1")


def invite(host):
    return [l for l in host.send("invite") if l.startswith("invitation = ")][0].split(" = ", 1)[1]


def bout(host, guest, expect_ways, code=None, while_fighting=lambda: None, lan_address=None):
    """One bout by an invitation (or, given the host's address, on the LAN);
    returns how it ran, when it opened, how it ended and how long its
    rounds took on the host. while_fighting runs once both are in the
    bout."""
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
    return sorted(word for word, forms in secrets.items() if any(form in seen for form in forms))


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
    yield "a second guest on a used code, and privacy", second_guest_and_privacy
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
    _, (host, guest) = homes(routers, ("h1", name + " host"), (guest_home, name + " guest"))
    way, joined_s, _, _ = bout(host, guest, ways, invite(host))
    print(f"{name}: {way}, the bout opened {joined_s:.1f} s after the join")
    return host, guest


def second_guest_and_privacy():
    """While a relayed bout is under way, a third player types its code: it
    is told that nobody answers, and the bout goes on. Nothing the servers
    saw tells who played whom, from where, or what they did."""
    servers, (host, guest, late) = homes(["nat", "random"], ("h1", "privacy host"), ("h2", "privacy guest"),
                                         ("h2", "late guest"))
    code = invite(host)
    bout(host, guest, {"relayed"}, code, while_fighting=lambda: late.send(f"join {code}"))
    late.wait_until_told([NO_SUCH_INVITATION], 20, meanwhile=[host])
    stop(servers["listener"])
    stop(servers["capture"])
    found = leaks(work, code, [host, guest])
    if found:
        fail("the servers could read " + ", ".join(found))
    print("a second guest on a used code was told that nobody answers; the servers read none of the players' own")
    return host, guest, late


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
