"""A scripted HTTP/1.1 peer on 127.0.0.1 for the client's tests.

Prints its port on the first line of standard output and runs until its standard
input closes. Every connection is numbered; the path of each request picks the
reply. Unknown paths echo the raw request bytes back as the body.
"""
import email.parser
import email.policy
import hashlib
import json
import socket
import struct
import sys
import threading
import time

MAX_BODY = 32 << 20
connection_counter = 0
counter_lock = threading.Lock()


# Paths at which the server hangs up as soon as it has the request line, long before the
# rest of a large request has arrived: by a close (which, with the request unread, the
# system sends as a reset) or by a reset of its own.
HANG_UPS = {"/hang-up/close": False, "/hang-up/reset": True}


def hangs_up(pending):
    return b"\r\n" in pending and request_path(pending) in HANG_UPS


def read_request(sock, pending):
    """One request (head and Content-Length body) as raw bytes, or None at EOF."""
    while b"\r\n\r\n" not in pending and not hangs_up(pending):
        data = sock.recv(65536)
        if not data:
            return None, b""
        pending += data
    if hangs_up(pending):
        if HANG_UPS[request_path(pending)]:
            reset(sock, b"")
        else:
            sock.close()
        return None, b""
    head_end = pending.index(b"\r\n\r\n") + 4
    head = pending[:head_end]
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(pending) < head_end + length:
        data = sock.recv(65536)
        if not data:
            return None, b""
        pending += data
    return pending[: head_end + length], pending[head_end + length :]


def request_path(raw):
    target = raw.split(b"\r\n", 1)[0].split(b" ")[1].decode("latin-1")
    if target.startswith("http://"):
        rest = target[len("http://") :]
        target = rest[rest.find("/") :] if "/" in rest else "/"
    return target.split("?", 1)[0]


def header(raw, wanted):
    for line in raw.split(b"\r\n\r\n", 1)[0].split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == wanted:
            return value.strip().decode("latin-1")
    return None


def with_length(body, extra=b""):
    return b"HTTP/1.1 200 OK\r\n" + extra + b"Content-Length: %d\r\n\r\n" % len(body) + body


def describe_form(raw):
    """The multipart body as a real parser reads it: one record per part."""
    head, body = raw.split(b"\r\n\r\n", 1)
    content_type = header(raw, b"content-type")
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body
    )
    parts = []
    for part in message.iter_parts():
        payload = part.get_payload(decode=True)
        parts.append(
            {
                "name": part.get_param("name", header="content-disposition"),
                "filename": part.get_filename(),
                "length": len(payload),
                "md5": hashlib.md5(payload).hexdigest(),
            }
        )
    return json.dumps({"boundary": message.get_boundary(), "parts": parts}, sort_keys=True).encode()


def send_slowly(sock, data):
    for i in range(len(data)):
        sock.sendall(data[i : i + 1])
        time.sleep(0.0005)


def trickle(sock, delay, longest=60.0):
    """A reply that never ends: a head announcing a large body, then the body, one byte
    every delay seconds, until the client goes or longest seconds have passed."""
    data = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % MAX_BODY
    end = time.monotonic() + longest
    sent = 0
    while time.monotonic() < end:
        sock.sendall(data[sent : sent + 1] if sent < len(data) else b"x")
        sent += 1
        time.sleep(delay)


def endless(sock, first, again, most=200000, longest=60.0):
    """first, then again and again as fast as the client reads, until it goes (at most
    most times, for at most longest seconds)."""
    end = time.monotonic() + longest
    sock.sendall(first)
    for _ in range(most):
        if time.monotonic() >= end:
            break
        sock.sendall(again)


# Heads that never end, for the limits of a reply's head.
ENDLESS = {
    "/endless/headers": (b"HTTP/1.1 200 OK\r\n", b"X-Filler: more and more\r\n"),
    "/endless/continue": (b"", b"HTTP/1.1 100 Continue\r\n\r\n"),
    "/endless/blank-continue": (b"HTTP/1.1 100 Continue\r\n", b"\r\n"),
}


def head_lines(count):
    """A reply whose head has count lines, its status line included."""
    fillers = b"".join(b"X-Filler-%d: 1\r\n" % i for i in range(count - 2))
    return b"HTTP/1.1 200 OK\r\n" + fillers + b"Content-Length: 2\r\n\r\nok"


def head_bytes(count):
    """A reply whose head lines hold count bytes of text, line ends not counted."""
    status, length = b"HTTP/1.1 200 OK", b"Content-Length: 2"
    filler = b"X-Filler: " + b"a" * (count - len(status) - len(length) - len(b"X-Filler: "))
    return status + b"\r\n" + filler + b"\r\n" + length + b"\r\n\r\nok"


def interim(count):
    """count interim replies before the real one."""
    return b"HTTP/1.1 100 Continue\r\n\r\n" * count + b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"


# Made replies: path prefix -> the maker of the reply for the number after it.
COUNTED = {"/head/lines/": head_lines, "/head/bytes/": head_bytes, "/interim/": interim}


def wait_for_close(sock):
    try:
        while sock.recv(65536):
            pass
    except OSError:
        pass


# Fixed replies: path -> (bytes, whether the connection stays open afterwards).
CANNED = {
    "/continue": (b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", True),
    "/nolength": (b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nbytes nobody counts", False),
    "/capitals": (b"HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 2\r\nX-Other: 1\r\n\r\nok", True),
    "/te-list": (b"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", False),
    "/malformed": (b"HTTP/1.1-200-OK\r\nContent-Length: 2\r\n\r\nok", False),
    "/close": (b"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok", False),
    "/length/negative": (b"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabcde", False),
    "/length/overflow": (b"HTTP/1.1 200 OK\r\nContent-Length: 184467440737095516160\r\n\r\nab", False),
    "/length/over-cap": (b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\nab" % (MAX_BODY + 1), False),
    "/chunk/overflow": (b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffffff1\r\nab", False),
    "/chunk/negative": (b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\nabcde\r\n0\r\n\r\n", False),
    # Closed before the reply is complete.
    "/cut/nothing": (b"", False),
    "/cut/head": (b"HTTP/1.1 200 OK\r\nContent-Len", False),
    "/cut/length": (b"HTTP/1.1 200 OK\r\nContent-Length: 30000000\r\n\r\nab", False),
    "/cut/chunked": (b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n5\r\nab", False),
    "/cut/chunk-size": (b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", False),
}

# Replies cut short by a reset (RST) rather than a close.
RESET = {
    "/reset/length": b"HTTP/1.1 200 OK\r\nContent-Length: 30000000\r\n\r\nab",
    "/reset/chunked": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n5\r\nab",
}


def reset(sock, data):
    sock.sendall(data)
    # A linger time of zero makes the close send a reset.
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    sock.close()


# Replies that then hold the connection open, silent, until the client closes it.
HALF = MAX_BODY // 2 + 1
HOLDING = {
    "/silent": b"",
    "/partial": b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
    "/long-line": b"HTTP/1.1 200 OK\r\nX-Long: " + b"a" * ((1 << 20) + 16) + b"\r\nContent-Length: 0\r\n\r\n",
    "/chunk/sum-over-cap": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%x\r\n" % HALF
    + b"x" * HALF
    + b"\r\n%x\r\n" % HALF,
}


# The script server's downloads by id ("/scripts/main.lua?get=<id>"): status and body.
SCRIPTS = {
    "1": (200, b"installed = (installed or 0) + 1\n"),
    "2": (200, b"Invalid script ID\r\n"),
    "3": (404, b"gone"),
    "4": (200, b""),
    "5": (200, b"error('from download')\n"),
    "6": (200, b"this is not ( lua\n"),
    "7": None,  # trickles without end
}
script_requests = 0


def script_reply(raw):
    """The download the query asks for, None for one that trickles; every one is counted
    for /scripts/count."""
    global script_requests
    with counter_lock:
        script_requests += 1
    target = raw.split(b"\r\n", 1)[0].split(b" ")[1].decode("latin-1")
    query = target.split("?", 1)[1] if "?" in target else ""
    wanted = query[len("get=") :] if query.startswith("get=") else ""
    if wanted in SCRIPTS and SCRIPTS[wanted] is None:
        return None
    status, body = SCRIPTS.get(wanted, (404, b""))
    return b"HTTP/1.1 %d Whatever\r\nContent-Length: %d\r\n\r\n" % (status, len(body)) + body


def reply(sock, raw, number, count):
    """Sends the reply for one request; False when the connection is to end."""
    path = request_path(raw)
    client_closes = (header(raw, b"connection") or "").lower() == "close"
    if path in CANNED:
        data, stays_open = CANNED[path]
        sock.sendall(data)
        return stays_open and not client_closes
    if path in RESET:
        reset(sock, RESET[path])
        return False
    if path in HOLDING:
        sock.sendall(HOLDING[path])
        wait_for_close(sock)
        return False
    if path in ENDLESS:
        endless(sock, *ENDLESS[path])
        return False
    if path == "/trickle":
        trickle(sock, 0.05)
        return False
    for prefix, make in COUNTED.items():
        if path.startswith(prefix):
            sock.sendall(make(int(path[len(prefix) :])))
            return not client_closes
    if path == "/scripts/main.lua":
        data = script_reply(raw)
        if data is None:
            trickle(sock, 0.05)
            return False
        sock.sendall(data)
    elif path == "/scripts/count":
        sock.sendall(with_length(b"%d" % script_requests))
    elif path == "/conn":
        sock.sendall(with_length(b"%d %d" % (number, count)))
    elif path == "/chunked":
        send_slowly(
            sock,
            b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            b"3;name=value\r\nabc\r\n4\r\ndefg\r\n0\r\nX-Trailer: ignored\r\n\r\n",
        )
    elif path.startswith("/status/"):
        sock.sendall(b"HTTP/1.1 " + path[len("/status/") :].encode() + b" Whatever\r\nContent-Length: 0\r\n\r\n")
    elif path == "/form":
        sock.sendall(with_length(describe_form(raw)))
    else:
        sock.sendall(with_length(raw))
    return not client_closes


def serve(sock):
    global connection_counter
    with counter_lock:
        connection_counter += 1
        number = connection_counter
    pending = b""
    count = 0
    try:
        while True:
            raw, pending = read_request(sock, pending)
            if raw is None:
                break
            count += 1
            if not reply(sock, raw, number, count):
                break
    except OSError:
        pass
    finally:
        sock.close()


def start_listener(serve):
    """Listens on a free port of 127.0.0.1, prints the port and serves each connection
    on a thread of its own with serve(sock)."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print(listener.getsockname()[1], flush=True)

    def accept_forever():
        while True:
            sock, _ = listener.accept()
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=serve, args=(sock,), daemon=True).start()

    threading.Thread(target=accept_forever, daemon=True).start()


def main():
    start_listener(serve)
    sys.stdin.read()


if __name__ == "__main__":
    main()
