"""A fake of the online service on 127.0.0.1, for the client's tests and the
program's.

Prints its port on the first line of standard output. Then it reads one JSON
command per line on standard input and answers each with one JSON line on standard
output; it ends when standard input closes. Requests are dispatched on their host
(an absolute target, as a proxy receives it, or else the Host header) and path;
the host names of the roles "api", "static" and "update" are given as arguments
(--api NAME and so on); any other host is served as the API and the static server
at once. The routes are listed in fake_service.md beside this file.
"""
import base64
import bz2
import ctypes
import ctypes.util
import email.parser
import email.policy
import hashlib
import json
import socket
import sys
import threading
import time
import urllib.parse

from loopback_server import ENDLESS, endless, read_request, start_listener, trickle

MAX_BODY = 32 << 20
lock = threading.Lock()
roles = {}
world = {}
behaviours = {}
request_log = []
connection_count = 0
open_connections = 0
held = {}
# Connections in the middle of a reply a test asked for; a reset cuts them off, so that no
# reply of one test trickles on into the next.
drawn_out = set()


def md5(data):
    return hashlib.md5(data).hexdigest()


def reset():
    global world
    world = {"accounts": {}, "sessions": {}, "saves": {}, "data": {}, "comments": {}, "pictures": {}, "next_id": 1000,
             "motd": "", "updates": {}, "notifications": [], "update_files": {}}
    behaviours.clear()
    request_log.clear()
    for event in held.values():
        event.set()
    held.clear()
    for sock in drawn_out:
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def parse(raw):
    head, _, body = raw.partition(b"\r\n\r\n")
    lines = head.split(b"\r\n")
    method, target, _ = lines[0].decode("latin-1").split(" ", 2)
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(b":")
        headers[name.strip().lower().decode("latin-1")] = value.strip().decode("latin-1")
    host = headers.get("host", "")
    if target.startswith("http://"):
        rest = target[len("http://") :]
        host, slash, path = rest.partition("/")
        target = slash + path
    path, _, query = target.partition("?")
    request = {
        "method": method,
        "host": host,
        "role": roles.get(host, "any"),
        "target": target,
        "path": path,
        "query": query,
        "params": dict(urllib.parse.parse_qsl(query, keep_blank_values=True)),
        "headers": headers,
        "parts": [],
        "body_md5": md5(body),
    }
    content_type = headers.get("content-type", "")
    if content_type.startswith("multipart/form-data"):
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body
        )
        for part in message.iter_parts():
            payload = part.get_payload(decode=True)
            request["parts"].append(
                {
                    "name": part.get_param("name", header="content-disposition"),
                    "filename": part.get_filename(),
                    "value": base64.b64encode(payload).decode(),
                    "length": len(payload),
                    "md5": md5(payload),
                }
            )
    return request


def part_value(request, name):
    for part in request["parts"]:
        if part["name"] == name:
            return base64.b64decode(part["value"])
    return None


def answer(status, body=b"", extra=b""):
    if isinstance(body, (dict, list)):
        body = json.dumps(body).encode()
    elif isinstance(body, str):
        body = body.encode()
    return b"HTTP/1.1 %d Whatever\r\n%sContent-Length: %d\r\n\r\n" % (status, extra, len(body)) + body


def signed_in(request):
    """The account of a request whose session headers are good, or None."""
    user_id = request["headers"].get("x-auth-user-id")
    session = request["headers"].get("x-auth-session-key")
    entry = world["sessions"].get(session)
    if entry and str(entry["id"]) == user_id:
        return entry
    return None


def keyed(request):
    entry = signed_in(request)
    return entry if entry and request["params"].get("Key") == entry["key"] else None


def keyed_save(request):
    """The session of a keyed request and the save it names (None when unknown); the
    session is None when the request is refused."""
    return keyed(request), world["saves"].get(request["params"].get("ID", ""))


def refused():
    return answer(200, {"Status": 0, "Error": "Not signed in"})


def save_info(save, entry):
    info = dict(save)
    info["ScoreMine"] = save.get("votes", {}).get(str(entry["id"]) if entry else "", 0)
    info["Favourite"] = bool(entry) and entry["id"] in save.get("favourites", [])
    info.pop("votes", None)
    info.pop("favourites", None)
    return info


def login(request):
    name = (part_value(request, "Username") or b"").decode("utf-8", "replace")
    given = (part_value(request, "Hash") or b"").decode("latin-1")
    account = world["accounts"].get(name)
    if not account or given != md5((name + "-" + md5(account["password"].encode())).encode()):
        return answer(200, {"Status": 0, "Error": "Either the Username or Password you entered is incorrect"})
    world["sessions"][account["session"]] = {"id": account["id"], "key": account["key"], "name": name}
    return answer(
        200,
        {
            "Status": 1,
            "UserID": account["id"],
            "SessionID": account["session"],
            "SessionKey": account["key"],
            "Elevation": account.get("elevation", "None"),
            "Notifications": account.get("notifications", []),
        },
    )


def vote(request):
    saves = world["saves"]
    entry = signed_in(request)
    if not entry:
        return answer(200, "Error: not signed in")
    save = saves.get((part_value(request, "ID") or b"").decode())
    action = part_value(request, "Action")
    if not save or action not in (b"Up", b"Down"):
        return answer(200, "That save cannot be voted on")
    save.setdefault("votes", {})[str(entry["id"])] = 1 if action == b"Up" else -1
    save["ScoreUp" if action == b"Up" else "ScoreDown"] += 1
    return answer(200, "OK")


def upload(request):
    saves = world["saves"]
    entry = signed_in(request)
    if not entry:
        return answer(200, "Not signed in")
    names = [(part["name"], part["filename"]) for part in request["parts"]]
    if names != [("Name", None), ("Description", None), ("Data", "save.bin"), ("Publish", None)]:
        return answer(200, "The form is not as expected")
    data = part_value(request, "Data")
    if not data.startswith(b"SVF1"):
        return answer(200, "That is not a save")
    world["next_id"] += 1
    new_id = str(world["next_id"])
    saves[new_id] = {
        "ID": world["next_id"], "Username": entry["name"], "Name": part_value(request, "Name").decode("utf-8", "replace"),
        "Description": part_value(request, "Description").decode("utf-8", "replace"), "ScoreUp": 0, "ScoreDown": 0,
        "Published": part_value(request, "Publish") == b"Public", "Tags": [], "Date": 1, "DateCreated": 1, "Version": 1,
    }
    world["data"][new_id] = data
    return answer(200, "OK " + new_id)


def view(request):
    params = request["params"]
    method = request["method"]
    saves = world["saves"]
    save = saves.get(params.get("ID", ""))
    if method == "POST":
        entry = keyed(request)
        if not entry:
            return refused()
        if not save or part_value(request, "ActionPublish") != b"\0":
            return answer(200, {"Status": 0, "Error": "Cannot publish"})
        save["Published"] = True
        return answer(200, {"Status": 1})
    if not save or ("Date" in params and str(save.get("Date")) != params["Date"]):
        return answer(404, "")
    return answer(200, save_info(save, signed_in(request)))


def comments(request):
    params = request["params"]
    method = request["method"]
    comments = world["comments"].setdefault(params.get("ID", ""), [])
    if method == "POST":
        entry = signed_in(request)
        if not entry:
            return refused()
        text = (part_value(request, "Comment") or b"").decode("utf-8", "replace")
        comments.insert(0, {"UserID": str(entry["id"]), "Username": entry["name"], "FormattedUsername": entry["name"], "Text": text})
        return answer(200, {"Status": 1})
    start, count = int(params.get("Start", 0)), int(params.get("Count", len(comments)))
    return answer(200, comments[start : start + count])


def favourite(request):
    params = request["params"]
    entry, save = keyed_save(request)
    if not entry:
        return refused()
    if not save:
        return answer(200, {"Status": 0, "Error": "No such save"})
    favourites = save.setdefault("favourites", [])
    if params.get("Mode") == "Remove":
        if entry["id"] in favourites:
            favourites.remove(entry["id"])
    elif entry["id"] not in favourites:
        favourites.append(entry["id"])
    return answer(200, {"Status": 1})


def delete(request):
    params = request["params"]
    saves = world["saves"]
    entry, save = keyed_save(request)
    if not entry:
        return refused()
    if not save or save["Username"] != entry["name"]:
        return answer(200, {"Status": 0, "Error": "You cannot change that save"})
    if params.get("Mode") == "Delete":
        del saves[params["ID"]]
    elif params.get("Mode") == "Unpublish":
        save["Published"] = False
    else:
        return answer(200, {"Status": 0, "Error": "Unknown mode"})
    return answer(200, {"Status": 1})


def report(request):
    params = request["params"]
    entry, save = keyed_save(request)
    if not entry:
        return refused()
    if not save or not part_value(request, "Reason"):
        return answer(200, {"Status": 0, "Error": "Nothing to report"})
    save.setdefault("reports", []).append(part_value(request, "Reason").decode("utf-8", "replace"))
    return answer(200, {"Status": 1})


def edit_tag(request):
    params = request["params"]
    entry, save = keyed_save(request)
    if not entry:
        return refused()
    tag = params.get("Tag", "")
    if not save or not tag or params.get("Op") not in ("add", "delete"):
        return answer(200, {"Status": 0, "Error": "Cannot change the tags"})
    if params["Op"] == "add" and tag not in save["Tags"]:
        save["Tags"].append(tag)
    if params["Op"] == "delete" and tag in save["Tags"]:
        save["Tags"].remove(tag)
    return answer(200, {"Status": 1, "Tags": save["Tags"]})


def popular_tags(request):
    params = request["params"]
    saves = world["saves"]
    counts = {}
    for save in saves.values():
        for tag in save.get("Tags", []):
            counts[tag] = counts.get(tag, 0) + 1
    query = params.get("Search_Query", "")
    tags = sorted((t for t in counts if query in t), key=lambda t: (-counts[t], t))
    start, count = int(params.get("Start", 0)), int(params.get("Count", 20))
    return answer(200, {"TagTotal": len(tags), "Tags": [{"Tag": t, "Count": counts[t]} for t in tags[start : start + count]]})


def browse(request):
    params = request["params"]
    saves = world["saves"]
    query = params.get("Search_Query", "")
    found = [s for s in saves.values() if not query or query.split(" sort:")[0] in s["Name"] or query.startswith("sort:")]
    if params.get("Category") == "Favourites":
        entry = signed_in(request)
        found = [s for s in found if entry and entry["id"] in s.get("favourites", [])]
    start, count = int(params.get("Start", 0)), int(params.get("Count", 20))
    summaries = [
        {"ID": s["ID"], "Created": s.get("DateCreated", 0), "Updated": s.get("Date", 0), "ScoreUp": s["ScoreUp"],
         "ScoreDown": s["ScoreDown"], "Username": s["Username"], "Name": s["Name"], "Version": s.get("Version", 0),
         "Published": s.get("Published", False)}
        for s in found[start : start + count]
    ]
    return answer(200, {"Count": len(found), "Saves": summaries})


def save_data(request):
    data = world["data"].get(request["path"][1:-4])
    return answer(200, data) if data is not None else answer(404, "")


def picture(request):
    data = world["pictures"].get(request["path"])
    return answer(200, data) if data is not None else answer(404, "")


def api_startup(request):
    """Whether the session headers name an open session, and the service's notifications."""
    return answer(200, {"Session": signed_in(request) is not None, "Notifications": world["notifications"]})


def update_startup(request):
    return answer(200, {"Notifications": [], "MessageOfTheDay": world["motd"], "Updates": world["updates"]})


def user_info(request):
    name = request["params"].get("Name", "")
    account = world["accounts"].get(name)
    if not account:
        return answer(404, "")
    profile = account.get("profile", {})
    return answer(200, {"User": {"ID": account["id"], "Username": name, "Age": profile.get("Age", 0),
                                 "Location": profile.get("Location", ""), "Biography": profile.get("Biography", ""),
                                 "Website": profile.get("Website", ""),
                                 "Saves": {"Count": profile.get("SaveCount", 0),
                                           "AverageScore": profile.get("AverageScore", 0),
                                           "HighestScore": profile.get("HighestScore", 0)}, "Forum": {}}})


def save_profile(request):
    entry = signed_in(request)
    if not entry:
        return refused()
    names = [part["name"] for part in request["parts"]]
    if sorted(names) != ["Biography", "Location"]:
        return answer(200, {"Status": 0, "Error": "The form is not as expected"})
    profile = world["accounts"][entry["name"]].setdefault("profile", {})
    for name in names:
        profile[name] = part_value(request, name).decode("utf-8", "replace")
    return answer(200, {"Status": 1})


# (role, method, path) -> handler; a path "*.svf" matches every path with that ending.
def sign_update(seed, message):
    """The detached Ed25519 signature of message by the key made from the 32-byte seed
    (libsodium through ctypes)."""
    sodium = ctypes.CDLL(ctypes.util.find_library("sodium"))
    if sodium.sodium_init() < 0:
        raise RuntimeError("libsodium did not start")
    public, secret = ctypes.create_string_buffer(32), ctypes.create_string_buffer(64)
    sodium.crypto_sign_seed_keypair(public, secret, seed)
    signature, length = ctypes.create_string_buffer(64), ctypes.c_ulonglong()
    sodium.crypto_sign_detached(signature, ctypes.byref(length), message, ctypes.c_ulonglong(len(message)), secret)
    return signature.raw


def add_update(order):
    """An update file on the update server and, when a seed or a signature is given,
    its signature beside it (the path with ".sig" appended)."""
    data = base64.b64decode(order["data"])
    world["update_files"][order["path"]] = data
    if "signature" in order:
        world["update_files"][order["path"] + ".sig"] = base64.b64decode(order["signature"])
    elif "seed" in order:
        signed = base64.b64decode(order["signed"]) if "signed" in order else bz2.decompress(data[8:])
        world["update_files"][order["path"] + ".sig"] = sign_update(base64.b64decode(order["seed"]), signed)


# A new route joins this table and the list beside it.
ROUTES = {
    ("api", "POST", "/Login.json"): login,
    ("api", "POST", "/Vote.api"): vote,
    ("api", "POST", "/Save.api"): upload,
    ("api", "GET", "/Browse/View.json"): view,
    ("api", "POST", "/Browse/View.json"): view,
    ("api", "GET", "/Browse/Comments.json"): comments,
    ("api", "POST", "/Browse/Comments.json"): comments,
    ("api", "GET", "/Browse/Favourite.json"): favourite,
    ("api", "GET", "/Browse/Delete.json"): delete,
    ("api", "POST", "/Browse/Report.json"): report,
    ("api", "GET", "/Browse/EditTag.json"): edit_tag,
    ("api", "GET", "/Browse/Tags.json"): popular_tags,
    ("api", "GET", "/Browse.json"): browse,
    ("static", "GET", "*.svf"): save_data,
    ("static", "GET", "*.vli"): picture,
    ("api", "GET", "/Startup.json"): api_startup,
    ("update", "GET", "/VLM/Startup.json"): update_startup,
    ("api", "GET", "/User.json"): user_info,
    ("api", "POST", "/Profile.json"): save_profile,
}


def route(request):
    roles_served = ("api", "static") if request["role"] == "any" else (request["role"],)
    path = request["path"]
    if request["role"] == "update" and request["method"] == "GET" and path in world["update_files"]:
        return answer(200, world["update_files"][path])
    for role in roles_served:
        for key in ((role, request["method"], path), (role, request["method"], "*" + path[path.rfind(".") :])):
            if key in ROUTES:
                return ROUTES[key](request)
    return answer(404, "")


def behaviour_for(request):
    for key in ((request["role"], request["path"]), ("*", request["path"])):
        if key in behaviours:
            return behaviours[key]
    return None


def send_special(sock, behaviour):
    """A reply a test asked for; False when the connection ends after it."""
    mode = behaviour["mode"]
    if mode == "status":
        sock.sendall(answer(behaviour["status"], behaviour.get("body", "")))
    elif mode == "redirect":
        sock.sendall(answer(302, b"", b"Location: http://elsewhere.invalid/\r\n"))
    elif mode == "body":
        sock.sendall(answer(200, behaviour["body"]))
    elif mode == "slow":
        data = answer(200, behaviour.get("body", ""))
        for i in range(len(data)):
            sock.sendall(data[i : i + 1])
            time.sleep(behaviour.get("delay", 0.01))
    elif mode == "cut":
        sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + behaviour.get("body", "").encode())
        return False
    elif mode == "hold":
        held[behaviour["path"]].wait(60)
        body = base64.b64decode(behaviour["data"]) if "data" in behaviour else behaviour.get("body", "")
        sock.sendall(answer(200, body))
    elif mode == "unsized":
        # No length: chunked, the first half, then the rest once released.
        data = base64.b64decode(behaviour["data"])
        half = len(data) // 2
        sock.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%x\r\n" % half + data[:half] + b"\r\n")
        held[behaviour["path"]].wait(60)
        sock.sendall(b"%x\r\n" % (len(data) - half) + data[half:] + b"\r\n0\r\n\r\n")
    elif mode == "oversized":
        sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\nab" % (MAX_BODY + 1))
        return False
    elif mode == "trickle":
        trickle(sock, behaviour.get("delay", 0.05))
        return False
    elif mode == "endless-headers":
        endless(sock, *ENDLESS["/endless/headers"])
        return False
    elif mode == "endless-continue":
        endless(sock, *ENDLESS["/endless/continue"])
        return False
    return True


def serve(sock):
    global connection_count, open_connections
    with lock:
        connection_count += 1
        open_connections += 1
    pending = b""
    try:
        while True:
            raw, pending = read_request(sock, pending)
            if raw is None:
                break
            with lock:
                request = parse(raw)
                request_log.append(request)
                behaviour = behaviour_for(request)
                reply = None if behaviour else route(request)
            if behaviour:
                with lock:
                    drawn_out.add(sock)
                try:
                    if not send_special(sock, behaviour):
                        break
                finally:
                    with lock:
                        drawn_out.discard(sock)
            else:
                sock.sendall(reply)
            if request["headers"].get("connection", "").lower() == "close":
                break
    except OSError:
        pass
    finally:
        sock.close()
        with lock:
            open_connections -= 1


def command(line):
    order = json.loads(line)
    name = order["command"]
    with lock:
        if name == "reset":
            reset()
        elif name == "account":
            world["accounts"][order["username"]] = order
            if order.get("signed_in"):
                world["sessions"][order["session"]] = {"id": order["id"], "key": order["key"], "name": order["username"]}
        elif name == "save":
            info = order["info"]
            world["saves"][str(info["ID"])] = info
            if "data" in order:
                world["data"][str(info["ID"])] = base64.b64decode(order["data"])
                world["data"]["%d_%d" % (info["ID"], info.get("Date", 0))] = base64.b64decode(order["data"])
        elif name == "picture":
            for path in order.get("paths", [order.get("path")]):
                world["pictures"][path] = base64.b64decode(order["data"])
        elif name == "startup":
            for key in ("motd", "updates", "notifications"):
                if key in order:
                    world[key] = order[key]
        elif name == "update":
            add_update(order)
        elif name == "profile":
            return {"profile": world["accounts"].get(order["username"], {}).get("profile", {})}
        elif name == "comments":
            world["comments"][str(order["id"])] = order["comments"]
        elif name == "behave":
            behaviours[(order.get("role", "*"), order["path"])] = order
            if order["mode"] in ("hold", "unsized"):
                held[order["path"]] = threading.Event()
        elif name == "release":
            held[order["path"]].set()
        elif name == "log":
            return {"requests": request_log}
        elif name == "connections":
            return {"connections": connection_count, "open": open_connections}
        elif name == "world":
            return {"saves": world["saves"]}
        else:
            return {"error": "unknown command " + name}
    return {"ok": True}


def main():
    args = sys.argv[1:]
    for i in range(0, len(args) - 1, 2):
        roles[args[i + 1]] = args[i].lstrip("-")
    reset()
    start_listener(serve)
    for line in sys.stdin:
        if line.strip():
            print(json.dumps(command(line)), flush=True)


if __name__ == "__main__":
    main()
