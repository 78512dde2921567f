"""The tags the game finds its layouts' widgets by, named once. The layout generators place the
widgets with them, and this module writes them out for everyone else: the game's code, its tests
and the level bot include Classes/Popups/LayoutTags.h, the browser's smoke test reads
res/LayoutTags.json. A tag that counts ("dayCell" + d, "row" + i) is the first of its run.
"""
import json
import os
import sys
from types import SimpleNamespace


def _layout(file, **tags):
    return SimpleNamespace(file=file, **tags)


# By layout, in the order a player meets them.
title = _layout("StartNode.csb", start=6, exit=5, settings=11)
# The ring stands around the button of the state the sound is in.
sound = _layout("SetSoundNode.csb", on=10000, off=10001, close=294, active=295)
menu = _layout("MenuNode.csb", back=17, badge=18, normalMode=19, timedMode=20, limitMode=21,
               shop=22, gift=23, bigGift=24, chest=25)
# The new-mode notice, which says what a refused purchase was short of as well: its text, and a
# line beside it that the refusals fill.
notice = _layout("OpenNewModeTimeState.csb", text=202, close=203, line=204)
# A day cell holds its signed mark, its date and the cover of a day past the cycle's end, each
# counted on by the day; the hints under the two buttons and the note of the cycle's end are the
# root's.
sign_in = _layout("SignInNode.csb", dayCell=10000, signedMark=20000, dayDate=40000,
                  dayOut=50000, giftBox=30000, giftLabel=31000, makeUp=59, sign=60, close=229,
                  makeUpHint=61, signHint=62, cycleNote=63)
level_list = _layout("NormalStateRoundNode.csb", list=28, levelButton=1000, lockedMark=2000,
                     openMark=3000, shop=39, back=40, gift=625)
top_bar = _layout("StateTopInforNoe.csb", addLife=270, addDiamond=271, addCoin=272, lives=276,
                  diamonds=277, coins=278)
# The tip's arrow is its child, as its text is; the caption is the one the tip speaks over.
pre_level = _layout("NormalStateSelectItemNode.csb", close=212, start=224, levelNumber=242,
                    star=215, priceIcon=236, price=239, itemButton=10000, stock=20000,
                    chosenMark=41, tip=328, tipText=329, tipArrow=330, caption=331)
add_life = _layout("ConfirmBuyPowerNode.csb", no=133, buy=134)
shop = _layout("ShopNode.csb", close=488, diamondsTab=592, goodsTab=593, goldTab=594,
               gift=624, moreGifts=625)
# The pages' rows and the widgets in a row, each counted on by the row's index.
shop_diamonds = _layout("ShopDiamondsNode.csb", row=60000, icon=10000, amount=20000,
                        priceIcon=30000, price=40000, buy=50000)
shop_goods = _layout("ShopGoodsNode.csb", row=10000, icon=20000, amount=30000, name=40000,
                     priceIcon=50000, price=60000, buy=70000)
shop_gold = _layout("ShopGoldNode.csb", row=60000, amount=20000, price=40000, buy=50000)
chest = _layout("PropNode.csb", close=610, squadTab=607, cornucopiaTab=606, gift=6100)
chest_squad = _layout("PropEndanUpNode.csb", row=10000, spot=20000, level=30000, score=40000,
                      priceIcon=50000, price=60000, levelUp=70000, allUpIcon=259,
                      allUpValue=260, allUp=261)
chest_cornucopia = _layout("PropCornucopiaUpNode.csb", allUpValue=394, allUpIcon=395,
                           allUp=396, levelUp=407, price=409, priceIcon=410, level=416,
                           slot=90000, slotValue=10000, slotGain=30000)
# Every gift pack's layout ("WinName" of the gift table); what it gives shows in the content
# cells, each a picture over an amount.
gift = _layout("GiftPackNode.csb", close=10086, text=10001, take=10002, content=10010,
               contentPicture=1, contentAmount=2)
reward = _layout("GetItemConfirmNode.csb", picture=185, amount=186, yes=121)
won = _layout("FinishWinNode.csb", yes=68, close=69, level=59, score=60, coins=66, star=10000)
lost = _layout("FinishLoseNode.csb", yes=74, close=73, level=81, score=80, title=82, reason=83)
save_notice = _layout("SaveNoticeNode.csb", reason=331, ok=332)

LAYOUTS = ["title", "sound", "menu", "notice", "sign_in", "level_list", "top_bar", "pre_level",
           "add_life", "shop", "shop_diamonds", "shop_goods", "shop_gold", "chest",
           "chest_squad", "chest_cornucopia", "gift", "reward", "won", "lost", "save_notice"]


def _camel(name):
    head, *rest = name.split("_")
    return head + "".join(part.title() for part in rest)


def _tags(name):
    return {key: value for key, value in vars(globals()[name]).items() if key != "file"}


def as_json():
    return {_camel(name): _tags(name) for name in LAYOUTS}


def as_header():
    lines = ["// Written by tools/gen/tags.py, which names every tag the game finds a layout's",
             "// widget by; change them there. One namespace per layout; a tag that counts is",
             "// the first of its run (dayCell + d).",
             "#pragma once", "", "namespace tags {", ""]
    for name in LAYOUTS:
        lines.append(f"// {globals()[name].file}")
        lines.append(f"namespace {_camel(name)} {{")
        for key, value in _tags(name).items():
            constant = "k" + key[0].upper() + key[1:]
            lines.append(f"inline constexpr int {constant} = {value};")
        lines.append(f"}}  // namespace {_camel(name)}")
        lines.append("")
    lines.append("}  // namespace tags")
    return "\n".join(lines) + "\n"


def _outputs(res_dir):
    return {os.path.join(res_dir, "LayoutTags.json"): json.dumps(as_json(), indent=1) + "\n",
            os.path.join(res_dir, "..", "Classes", "Popups", "LayoutTags.h"): as_header()}


def generate(res_dir):
    for path, text in _outputs(res_dir).items():
        with open(path, "w") as out:
            out.write(text)


def check(res_dir):
    """0 when the written files say what the table says; else names the stale ones."""
    stale = []
    for path, text in _outputs(res_dir).items():
        try:
            with open(path) as written:
                if written.read() == text:
                    continue
        except OSError:
            pass
        stale.append(path)
    for path in stale:
        print(f"{path} is not what tools/gen/tags.py writes: run tools/generate.sh", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    # tags.py --check RES_DIR
    sys.exit(check(sys.argv[2]) if sys.argv[1:2] == ["--check"] else 2)
