#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

"""Writes the seed corpus of each fuzz target into tests/fuzz/corpus/<target>/.

Valid model files and texts come from trimwell-cli itself; the broken ones are derived from them,
each breaking one check the readers make. Run from the repository's root after a build:
    python3 scripts/make-fuzz-seeds.py build/src/cli/trimwell-cli
"""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "tests" / "fuzz" / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def model_files(cli, work):
    records = {}
    for kind in ("heli", "aero"):
        path = work / f"{kind}.dv7"
        subprocess.run([cli, "new", kind, str(path)], check=True, stdout=subprocess.DEVNULL)
        records[kind] = path.read_bytes()
    changed = work / "changed.dv7"
    changed.write_bytes(records["aero"])
    subprocess.run([cli, "set", str(changed), "Name=TEST1", "Timer Time=35",
                    "Amplifier Power=+10 dB"], check=True, stdout=subprocess.DEVNULL)
    records["changed"] = changed.read_bytes()
    return records


def model_file_seeds(records):
    heli = records["heli"]
    for kind, data in records.items():
        write("model_file_fuzzer", f"valid-{kind}.dv7", data)
    write("model_file_fuzzer", "empty", b"")
    write("model_file_fuzzer", "one-byte-short", heli[:-1])
    write("model_file_fuzzer", "one-byte-long", heli + b"\0")
    write("model_file_fuzzer", "zeros", bytes(len(heli)))
    write("model_file_fuzzer", "lower-case-magic", b"dv07" + heli[4:])
    write("model_file_fuzzer", "changed-body", heli[:500] + bytes([heli[500] ^ 0x40]) + heli[501:])
    write("model_file_fuzzer", "changed-checksum", heli[:-1] + bytes([heli[-1] ^ 1]))
    write("model_file_fuzzer", "all-ff-model-type", heli[:10] + b"\xff" + heli[11:])


def model_text_seeds(cli, work):
    texts = {}
    for kind in ("heli", "aero", "changed"):
        texts[kind] = subprocess.run([cli, "export", str(work / f"{kind}.dv7")], check=True,
                                     capture_output=True, text=True).stdout
        write("model_text_fuzzer", f"valid-{kind}.yaml", texts[kind])
    lines = texts["heli"].splitlines(keepends=True)
    write("model_text_fuzzer", "empty", "")
    write("model_text_fuzzer", "header-only", "".join(lines[:4]))
    write("model_text_fuzzer", "cut-in-a-line", texts["heli"][: len(texts["heli"]) // 2])
    write("model_text_fuzzer", "crlf", texts["aero"].replace("\n", "\r\n"))
    write("model_text_fuzzer", "unknown-field", texts["heli"] + "  No Such Field: 1\n")
    write("model_text_fuzzer", "tabs-and-anchors", "a: &x [1, 2]\nb: *x\n\t- c\n")


def ini_seeds():
    full = (
        "[Config]\nLanguage=de\nDefaultType=1\n\n[ListView]\nSortColumn=0\nShowOffset=1\n"
        "ShowRawData=0\nShowUnknownData=1\nShowAllData=0\n\n[Window]\nLeft=-8\nTop=0\n"
        "Width=800\nHeight=600\nShowToolbar=1\n\n[Interface]\nPort=/dev/ttyUSB0\n"
        + "".join(f"ModelName{n}=MOD {n}\n" for n in range(1, 16))
        + "\n[LoadHistory]\nFile0=/models/heli.dv7\nFile1='C:\\Models\\aero.bin'\nA=x.dv7\n"
    )
    write("ini_fuzzer", "full", full)
    write("ini_fuzzer", "bom-crlf", "\ufeff" + full.replace("\n", "\r\n"))
    write("ini_fuzzer", "empty", "")
    write("ini_fuzzer", "quotes-and-case",
          "[config]\nLANGUAGE=\"en\"\n[window]\nshowtoolbar=true\nLeft=+12\nTop=99999999999\n")
    write("ini_fuzzer", "broken-lines",
          "[Config\nLanguage\n=value\n[]\n=\n; comment\n# other\n[Window]\nWidth==5\n")
    write("ini_fuzzer", "multi-line-marker", "[Config]\nLanguage=<<<END\nde\nEND\n")


def blocks(count, start=1, complement_ok=True):
    data = b""
    for number in range(start, start + count):
        n = number & 0xFF
        complement = (0xFF - n) if complement_ok else n
        body = bytes((n * 7 + i) & 0xFF for i in range(128))
        data += bytes([0x01, n, complement]) + body + b"\0\0"  # CRCs are put right by the fuzzer
    return data


def block_receiver_seeds():
    # Three leading bytes: operation (bit 7: put CRCs right), slot, buffer size / 8.
    read = bytes([0x81, 3, 99])
    write_ = bytes([0x82, 3, 99])
    write("block_receiver_fuzzer", "read-seven-blocks", read + blocks(7) + b"\x04")
    write("block_receiver_fuzzer", "read-bad-complement", read + blocks(7, complement_ok=False))
    write("block_receiver_fuzzer", "read-line-drops", read + blocks(3))
    write("block_receiver_fuzzer", "read-repeated-block", read + blocks(2) + blocks(6) + b"\x04")
    write("block_receiver_fuzzer", "read-extra-block", read + blocks(8) + b"\x04")
    write("block_receiver_fuzzer", "read-small-buffer", bytes([0x81, 3, 1]) + blocks(7) + b"\x04")
    write("block_receiver_fuzzer", "write-acks", write_ + b"C" + b"\x06" * 8)
    write("block_receiver_fuzzer", "write-naks", write_ + b"C" + b"\x15" * 12)
    write("block_receiver_fuzzer", "information", bytes([0, 0, 0]) + b"devention\r\nDEVO 7 v1.0\r\n")
    write("block_receiver_fuzzer", "connect", bytes([3, 0, 0]) + b"devention")
    write("block_receiver_fuzzer", "connect-wrong-reply", bytes([3, 0, 0]) + b"deventio\0n")


CATALOGUE_PO = """msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

#: TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION
msgid "Read model names"
msgstr "Modellnamen lesen"

#: up02.err_invalidslot
#, c-format
msgid "Invalid model slot %d"
msgstr "Ung\u00fcltiger Modellspeicher %d"

msgctxt "TFRMDEVO7MODEL.TSMODELWING.CAPTION"
msgid "Wing"
msgstr "Tragfl\u00e4che"

#, fuzzy
msgid "Exit Program"
msgstr "Programm beenden"
"""


def catalogue_seeds(work):
    po = work / "de.po"
    po.write_text(CATALOGUE_PO, encoding="utf-8")
    mo = work / "de.mo"
    subprocess.run(["msgfmt", "-o", str(mo), str(po)], check=True)
    data = mo.read_bytes()
    write("catalogue_fuzzer", "valid.po", CATALOGUE_PO)
    write("catalogue_fuzzer", "valid.mo", data)
    write("catalogue_fuzzer", "truncated.mo", data[: len(data) // 2])
    write("catalogue_fuzzer", "wrong-magic.mo", b"\0\0\0\0" + data[4:])
    # The count of strings set far beyond the file.
    write("catalogue_fuzzer", "huge-count.mo", data[:8] + b"\xff\xff\xff\x7f" + data[12:])
    # The table of original strings pointing past the end.
    write("catalogue_fuzzer", "offsets-out-of-range.mo", data[:12] + b"\xff\xff\xff\x00" + data[16:])
    write("catalogue_fuzzer", "unclosed-quote.po", 'msgid "Read model names\nmsgstr "x"\n')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        model_file_seeds(model_files(cli, work))
        model_text_seeds(cli, work)
        catalogue_seeds(work)
    ini_seeds()
    block_receiver_seeds()


if __name__ == "__main__":
    main()
