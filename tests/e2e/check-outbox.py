#!/usr/bin/env python3
"""Checks the one mail the local site's e-mail service wrote into OUTBOX: read with the standard MIME parser,
sent to TO by SENDER, its text naming the sender, one avatar.png that decodes whole (signature, header, every
chunk's checksum, the picture data inflating to the size its header gives), and, where the text shows the
picture through a "cid:" address, the picture going with the text (multipart/related) inline under that id, so
a mail client shows it once, in its place.
Usage: check-outbox.py OUTBOX TO SENDER"""
import email
import pathlib
import re
import struct
import sys
import zlib
from email import policy

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def fail(message):
    sys.exit(f"check-outbox: {message}")


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        if at + 12 > len(data):
            fail("the PNG ends inside a chunk")
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            fail(f"the PNG's {kind!r} chunk has a wrong checksum")
        yield kind, body
        at += 12 + length


def check_png(data):
    if not data.startswith(SIGNATURE):
        fail("the attachment is not a PNG")
    found = list(chunks(data))
    if found[0][0] != b"IHDR" or found[-1][0] != b"IEND":
        fail("the PNG does not start with its header or does not end")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", found[0][1])
    if width == 0 or height == 0 or colour not in CHANNELS or interlace != 0:
        fail(f"the PNG's header is odd: {width}x{height}, colour type {colour}, interlace {interlace}")
    pixels = zlib.decompress(b"".join(body for kind, body in found if kind == b"IDAT"))
    row = 1 + (width * CHANNELS[colour] * depth + 7) // 8
    if len(pixels) != row * height:
        fail(f"the PNG's picture data has {len(pixels)} bytes, not {row * height}")
    return width, height


def check_inline(mail, picture, shown):
    if mail.get_content_type() != "multipart/related":
        fail(f"the text shows the picture, but the mail is {mail.get_content_type()}, not multipart/related")
    if picture.get_content_disposition() != "inline":
        fail(f"the picture the text shows is marked {picture.get_content_disposition()}, not inline")
    if set(shown) != {picture["Content-ID"].strip("<>")}:
        fail(f"the text shows {shown}, the picture's id is {picture['Content-ID']}")


def main():
    outbox, recipient, sender = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    mails = sorted(outbox.glob("*.eml"))
    if len(mails) != 1:
        fail(f"{len(mails)} mails in {outbox}, not one")
    with mails[0].open("rb") as file:
        mail = email.message_from_binary_file(file, policy=policy.default)
    if mail["To"] != recipient or sender not in mail["Subject"]:
        fail(f"the mail goes to {mail['To']} with the subject {mail['Subject']!r}")
    texts = [part.get_content() for part in mail.walk() if part.get_content_type() == "text/html"]
    if len(texts) != 1 or sender not in texts[0]:
        fail(f"the mail's text does not name {sender}")
    pictures = [part for part in mail.walk() if part.get_content_type() == "image/png"]
    if len(pictures) != 1 or pictures[0].get_filename() != "avatar.png":
        fail("the mail has no single avatar.png attached")
    shown = re.findall(r'src="cid:([^"]+)"', texts[0])
    if shown:
        check_inline(mail, pictures[0], shown)
    width, height = check_png(pictures[0].get_content())
    print(f"check-outbox: {mails[0].name} to {recipient}, avatar.png {width}x{height}")


main()
