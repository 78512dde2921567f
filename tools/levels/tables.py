"""Writes the static balance tables of res/csv (everything but levels)."""
import os

# The tables live in res/csv beside this tool's folder.
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "csv")


def write(name, description, columns, rows):
    lines = [description, ",".join(columns)]
    for row in rows:
        fields = [str(v) for v in row]
        assert len(fields) == len(columns), (name, row)
        for f in fields:
            assert "," not in f and "\r" not in f and "\n" not in f, (name, f)
        lines.append(",".join(fields))
    # CR LF between lines and none after the last: a trailing one would read as an extra row.
    with open(os.path.join(OUT, name), "wb") as out:
        out.write("\r\n".join(lines).encode("utf-8"))


def static_tables():
    # Physics constants in hundredths; cheer-squad places: x in row 0, y in row 1. Members stand
    # between bubble columns (x = 20 mod 30 is a column centre) so no drop can balance on one.
    write("box2dConifg.csv",
          "Bonus stage physics (hundredths) and cheer-squad places (x row then y row)",
          ["bubbleGrivity", "bubbleRestitution", "bubbleFriction", "obstacleRestitution",
           "obstacleFriction", "scoreObstacleRestitution", "scoreObstacleFriction",
           "addCoinPos1", "addCoinPos2", "addCoinPos3", "addCoinPos4"],
          [[100, 50, 25, 30, 20, 60, 20, 125, 215, 425, 515],
           [0, 0, 0, 0, 0, 0, 0, 301, 391, 391, 301]])

    # Leftover shots fly up from (320, 180) in a fan and rain on the squad and the basins.
    forces = [(-240, 1500), (180, 1650), (-90, 1700), (250, 1450), (-200, 1600),
              (60, 1750), (-150, 1550), (220, 1600), (0, 1500)]
    write("box2dSendBubbleConfig.csv", "Push given to each leftover shot, used in turn",
          ["sendForceX", "sendForceY"], forces)

    # Score per bubble by group size (row k = k + 1 bubbles); bigger groups pay more per bubble.
    clean = [10, 10, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 45]
    write("cleanBubbleScore.csv", "Points per cleared bubble by bubbles cleared in one shot",
          ["count", "score"], [[i + 1, s] for i, s in enumerate(clean)])

    # Cheer squad levels 0..9: base score per touch, bonus by touches so far, next level price.
    squad = []
    bases = [50, 60, 70, 85, 100, 115, 130, 150, 175, 200]
    prices = [200, 400, 700, 1100, 1600, 2200, 3000, 4000, 5200, 0]
    all_up = [120, 110, 100, 90, 75, 60, 45, 30, 15, 0]
    for level in range(10):
        step = 10 + 2 * level
        bonus = "#".join(str(step * t) for t in range(16))
        squad.append([level, bases[level], bonus, 3, prices[level], all_up[level]])
    write("ouendanScore.csv", "Cheer-squad member levels: touch score and upgrade price",
          ["level", "ouendanBaseScore", "touchCountForAddScore", "priceType", "priceValue",
           "levelMaxValue"], squad)

    # Cornucopia levels: basin values; the last row is the top level.
    basins = [(10, 20, 40), (12, 24, 50), (15, 30, 60), (18, 36, 75), (22, 44, 90),
              (26, 52, 105), (30, 60, 120), (35, 70, 140), (40, 80, 160), (50, 100, 200)]
    cprices = [300, 600, 1000, 1500, 2100, 2800, 3600, 4500, 5500, 0]
    corn = []
    for level, (copper, silver, gold) in enumerate(basins):
        corn.append([level, copper, silver, gold, 3, cprices[level],
                     2 if level == 0 else 0, 100 if level == 0 else 0])
    write("cornucopiaScore.csv", "Cornucopia levels: basin values and upgrade price",
          ["level", "copperBasin", "silverrBasin", "goldBasin", "priceType", "priceValue",
           "levelMax", "levelMaxValue"], corn)

    write("ShopGoods.csv", "Item bubbles sold for diamonds",
          ["RewardID", "RewardNum", "Requirement", "QuestType", "Icon", "Name"],
          [["1001", 3, 6, 2, "GameItem_0.png", "Row Sweeper"],
           ["1002", 3, 8, 2, "GameItem_1.png", "Rocket"],
           ["1003", 3, 8, 2, "GameItem_2.png", "Color Burst"],
           ["1004", 3, 10, 2, "GameItem_3.png", "Bomb"]])

    write("ShopDiamonds.csv", "Diamond packs",
          ["Icon", "RewardNum", "Requirement", "QuestType"],
          [["scdj-zs5.png", 10, "1.00", 1], ["scdj-zs5.png", 60, "5.00", 1],
           ["scdj-zs5.png", 130, "10.00", 1], ["scdj-zs5.png", 280, "20.00", 1],
           ["scdj-zs5.png", 750, "50.00", 1]])

    write("ShopGold.csv", "Coins bought with diamonds", ["RewardNum", "Requirement"],
          [[500, 5], [1200, 10], [2600, 20], [7000, 50], [15000, 100]])

    write("ShopItem.csv", "Pre-level items bought with coins",
          ["Requirement", "QuestType", "RewardNum", "ContentText"],
          [[300, 3, 1, "Long aim line for the whole level"],
           [400, 3, 1, "Start with 10 more shots"],
           [500, 3, 1, "Double score for the whole level"]])

    write("SignGiftBox.csv", "Sign-in gift boxes, unlocked after 2, 7, 15 and 28 signed days",
          ["GiftType", "GiftValue"],
          [["2001", 2], ["1004", 3], ["2", 20], ["2003", 3]])


def gift_tables():
    packs = [
        # 1-4: lucky gifts (slot 11)
        ("GiftLuckyNode", ["1004"], [1], "Lucky you! A free Bomb"),
        ("GiftLuckyNode", ["1001"], [1], "Lucky you! A free Row Sweeper"),
        ("GiftLuckyNode", ["2"], [3], "Lucky you! 3 diamonds"),
        ("GiftLuckyNode", ["1002", "1003"], [1, 1], "Lucky you! Rocket and Color Burst"),
        # 5-6: items out of stock (slot 15)
        ("GiftItemNode", ["1001", "1002"], [1, 1], "A little help: Row Sweeper and Rocket"),
        ("GiftItemNode", ["1003", "1004"], [1, 1], "A little help: Color Burst and Bomb"),
        # 7: more shots (slot 16): the shots themselves come with the pack
        ("GiftShotsNode", ["1001"], [1], "11 more shots and a Row Sweeper"),
        # 8-: general packs; the ones that open often are the small ones
        ("GiftPackNode", ["2", "2001"], [5, 1], "Welcome! 5 diamonds and a long aim to start"),
        ("GiftPackNode", ["1004"], [1], "A free Bomb for your next level"),
        ("GiftPackNode", ["1001", "1002", "1003", "1004"], [1, 1, 1, 1], "One of every item"),
        ("GiftPackNode", ["2001", "2002", "2003"], [1, 1, 1], "Level starter pack"),
        ("GiftPackNode", ["2"], [10], "A handful of diamonds"),
        ("GiftPackNode", ["2", "2002"], [3, 1], "Keep going! Diamonds and 10 extra shots"),
        ("GiftPackNode", ["1002", "1003"], [1, 1], "A Rocket and a Color Burst"),
        ("GiftPackNode", ["2", "2003"], [5, 1], "Score big: diamonds and double score"),
        ("GiftPackNode", ["2"], [15], "Upgrade helper: 15 diamonds"),
        ("GiftPackNode", ["2", "1001", "1002", "1003", "1004"], [30, 2, 2, 2, 2],
         "First-time offer: 30 diamonds and 8 items"),
    ]
    write("Gift.csv", "Gift packs; row g - 1 is pack g",
          ["GiftId", "WinName", "ItemList", "ItemNumber", "TextContent"],
          [[i + 1, win, "#".join(ids), "#".join(str(n) for n in nums), text]
           for i, (win, ids, nums, text) in enumerate(packs)])

    # Slots 0..16; every slot names at least one pack, including the ones no screen opens yet.
    slots = {0: "8", 1: "10#11", 2: "9", 3: "9#10#14", 4: "12", 5: "10#11#12", 6: "16#12",
             7: "17", 8: "13#14#15", 9: "11", 10: "11#13", 11: "1#2#3#4", 12: "9#13#14#15",
             13: "14", 14: "12#15", 15: "5#6", 16: "7"}
    write("GiftBag.csv", "Gift slots; each names the packs one is drawn from",
          ["Slot", "GiftID"], [[s, slots[s]] for s in range(17)])


if __name__ == "__main__":
    static_tables()
    gift_tables()
