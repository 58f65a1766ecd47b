// The message builder: one method per request of the game. Each builder lays
// out one message on a Tqm_MsgText (code byte, sub-code where the family has
// one, then the fields in order) and hands it to Send, which passes it to the
// connection. Nothing else sends requests: features, windows and handlers
// call a builder. Builders check nothing of the game state unless the
// request's own rule says so (the few that do say it at their definition);
// the calling feature decides and shows refusals. A builder named by its
// code has a family of meanings or no caller yet; the others keep the code
// beside their name.
//
// Field rules shared by every builder:
// - byte fields are 0..255 and dword fields 0..2147483647; a value outside
//   stops the builder with a range error before anything is queued;
// - word fields take the low 16 bits of what the caller passes;
// - text8 is a length byte (text of at most 255 bytes) then the text, text16 a
//   length word then the text, rest the bytes to the end of the message;
// - a sub-code or mode outside a builder's list builds an empty message,
//   which Send refuses with a range error (nothing is queued).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Tqm_MsgSender;
class Tqm_Editor;
class Tqm_Commute;

// One request under construction: the field writer of the builders.
class Tqm_MsgText {
 public:
  Tqm_MsgText() = default;  // the empty message
  explicit Tqm_MsgText(int32_t code) { Byte(code); }
  Tqm_MsgText(int32_t code, int32_t sub) { Byte(code).Byte(sub); }

  Tqm_MsgText& Byte(int64_t value);       // range error outside 0..255
  Tqm_MsgText& Word(int64_t value);       // low 16 bits
  Tqm_MsgText& DWord(int64_t value);      // range error outside 0..2147483647
  Tqm_MsgText& Long(uint32_t value);      // any 32-bit pattern
  Tqm_MsgText& Int(int32_t value);        // two's complement
  Tqm_MsgText& Text8(std::string_view text);   // range error past 255 bytes
  Tqm_MsgText& Text16(std::string_view text);  // range error past 65535 bytes
  Tqm_MsgText& Rest(std::string_view bytes);
  Tqm_MsgText& Serial(Tqm_MsgSender& sender);  // a dword from NextSerial

  const std::string& Data() const { return data_; }
  // Overwrites the message (a request that carried a password, once sent).
  void Wipe();

 private:
  std::string data_;
};

class Tqm_MsgSender {
 public:
  // Where finished messages go: the connection's Send (returns the length).
  using Outlet = std::function<int32_t(const std::string&)>;

  // Messages go to the connection's Send.
  explicit Tqm_MsgSender(Tqm_Commute& link);
  // Messages go to the outlet (tests capture them there).
  explicit Tqm_MsgSender(Outlet outlet);

  // The connection asked for the server's address (server-address report,
  // jail log) and closed by the offline practice; null without one.
  Tqm_Commute* Link = nullptr;

  // ---- state ---------------------------------------------------------------
  int32_t LastSentX = 0, LastSentY = 0;    // last announced target; -1 none
  int32_t WalkOriginX = 0, WalkOriginY = 0;
  int32_t Serial = 0;
  uint32_t MarkTime = 0;                   // last 30-minute mark (qm_NowTime)
  int32_t WalkCount = 0;
  std::vector<std::string> ServerLines;    // SERVER.INI, for the jail log
  int32_t ServerLineCount = 0;
  static constexpr int32_t kServerLineCapacity = 10001;

  // What the login requests carry besides the typed texts; the stage
  // controller copies them from the main window and the launcher.
  std::string AccountPrefix;               // "-account" of the launcher
  std::string ClientVersion;               // the program's version text (set at creation)
  int32_t ClientNumber = 384679;           // the main window's client number
  uint8_t ClientStateByte = 1;             // kept for the running login
  // The chat line whose attached items the chat requests carry (null: none).
  Tqm_Editor* ChatLine = nullptr;

  // ---- core ----------------------------------------------------------------
  int32_t NextSerial();
  void SendPacket(uint8_t code, std::string_view payload);
  void SendPrebuilt(const std::string& message);
  void ResetReportedPosition();
  // Hands a finished message to the connection; an empty one is refused.
  void Send(const Tqm_MsgText& message);

  // ---- account requests ----------------------------------------------------
  void SendLogin(const std::string& account, const std::string& password);
  void SendSetPasswords(const std::string& password, const std::string& secondPassword);
  void SendChangePassword(const std::string& oldPassword, const std::string& newPassword,
                          const std::string& secondPassword);
  void SendPasswordCheck(const std::string& password, const std::string& secondPassword);
  void SendPasswordConfirm(const std::string& password, const std::string& secondPassword);
  // The confirmations that carry the password and the dark code (each as
  // Text8 unless said otherwise): leaving the master 0x99 0x13, the
  // castration 0x98 0x0D, a map event's 0xA3 0x10, the child give-away
  // 0xA4 0x05 (the dark code to the end), a queued skill-deletion entry
  // 0xA0 0x05 (the entry first), and the server migration 0x31 0x49 (the
  // chosen server's address to the end).
  void SendLeaveMasterConfirm(const std::string& password, const std::string& secondPassword);
  void SendCastrateConfirm(const std::string& password, const std::string& secondPassword);
  void SendEventCodesConfirm(const std::string& password, const std::string& secondPassword);
  void SendChildGiveAwayConfirm(const std::string& password, const std::string& secondPassword);
  void SendSkillEntryConfirm(std::string_view entry, const std::string& password, const std::string& secondPassword);
  void SendMigrate(const std::string& password, const std::string& secondPassword, std::string_view address);

  // ---- login steps, chat and options ---------------------------------------
  void SendServerAddress();
  void SendChatKind(uint8_t kind, std::string_view text);
  void SendWhisper(int32_t partnerId, std::string_view text);
  void SendChat(std::string_view text);
  // 0x04 to the characters in view: count ids (range error past 255 or past
  // the list), the attached-item block, the text.
  void SendNearbyChat(int32_t count, std::span<const int32_t> ids, std::string_view text);
  // The alternate server's chat: 0x31 0x2E, the channel (1 world, 2 table,
  // 3 party), the text; and its whisper: 0x31 0x2F, the target id, the text.
  void SendTableChat(uint8_t channel, std::string_view text);
  // The creator of a cross-server game hands back the seat of a player he
  // expelled: 0x31 0x24 0x02, the seat.
  void SendLobbySeatFreed(uint8_t seat);
  void SendTableWhisper(int32_t targetId, std::string_view text);
  void SendLogout();
  // 0x61 alone: the answer to the server's hidden check whisper.
  void SendHiddenCheckReply();
  // 0x45 and the seven bytes agreed with the server (tail): the answer to
  // its check of code 181 sub-code 33. A tail of another length is refused.
  void SendFixedReply(std::string_view tail);
  void SendSecondName(std::string_view name);
  // 0x31 0x3B: the paid rename (the 16-bit value 37750, then the new name).
  void SendPaidRename(std::string_view name);
  void SendClientState();
  void SendStepRequest(uint8_t step, std::string_view text);
  void SendRoleName(uint8_t step, std::string_view name);
  void SendOptions(std::string_view payload);
  void SendOptionOn(uint8_t option);
  void SendOptionOff(uint8_t option);
  void SendOption5(uint8_t state);
  void SendChannels(std::string_view payload);
  void SendMailListRequest();  // 0x38
  void SendReferrer(int32_t referrerId, int32_t value);
  void SendTextPairStub(std::string_view, std::string_view, int32_t) {}
  // The chat line's attached-item block (a single 0 without a chat line).
  std::string AttachedItems() const;

  // ---- movement and scene --------------------------------------------------
  struct MemberPos {
    int32_t id;
    uint16_t x, y;
  };
  void SendWalk(uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY);
  void SendPosition(uint16_t x, uint16_t y, uint8_t facing);
  void SendGroupPosition(uint16_t x, uint16_t y, uint8_t facing, int32_t count,
                         std::span<const MemberPos> members);
  void SendMark(uint16_t a, uint16_t b, uint16_t c, uint8_t d);
  void SendMsg12(uint8_t value);
  void SendGroupMoves(int32_t count, std::span<const MemberPos> moves);
  void SendGroupCommand(uint16_t value, uint8_t kind, int32_t count, std::span<const MemberPos> moves);
  void SendGroupCommand2(uint16_t value, uint8_t kind, int32_t count, std::span<const MemberPos> moves);
  void SendMsg5601();
  void SendMsg5701();
  void SendMsg5702();
  void SendSceneChange(uint16_t a, uint16_t b, uint16_t c, uint8_t d);
  void SendSceneReady();
  // A hunting monster asks leave to chase the own character (0x82) and
  // gives the chase up (0x83): the code and each word (the monster's id).
  void SendHunterChase(std::span<const uint16_t> words);
  void SendHunterGiveUp(std::span<const uint16_t> words);
  // A click on a resource NPC of the region event: in its kind 3 (0x31
  // 0x7B: the NPC's number, x, y) and in the others (0x31 0x33: the map, x,
  // y, the NPC's number).
  void SendResourceNpcClick(uint16_t number, uint16_t x, uint16_t y);
  void SendResourceNpcGather(uint16_t map, uint16_t x, uint16_t y, uint16_t number);
  // The outcome of a mini game played inside a region event (0x31 0x7C: the
  // event's three values, then 0 for a full success, 1 otherwise).
  void SendEventGameResult(uint16_t value1, uint16_t value2, uint16_t value3, uint8_t failed);
  // A click on an NPC of a map game (0xD1 0x02, the game, its value).
  void SendMapGameNpcClick(uint8_t game, uint8_t value);
  void SendMaterialBoxTake();  // 0x31 0x69: take from the raw-material keeper's box
  // The request that the control panel keeps for a click on one of its
  // NPCs of the special scene (0x31 0xBA: the NPC's number, x, y): the
  // message's bytes, sent later by the panel.
  static std::string SpecialSceneNpcRequest(uint16_t number, uint16_t x, uint16_t y);
  // The checkpoint map and its route table (4 routes of 75 points).
  static constexpr int32_t kCheckpointMap = 6457;
  struct RoutePoint {
    int32_t x, y;
    uint8_t kind;  // 0 end point, 1..12 intermediate, 255 none
  };
  static const RoutePoint& CheckpointRoute(int32_t route, int32_t point);

  // ---- items, shop and mail ------------------------------------------------
  void SendOpenShop(uint16_t shop);
  void SendShopBuy(std::string_view payload);
  void SendUseItem(uint16_t item, uint16_t number, uint8_t flag, uint8_t count, int32_t target);
  void SendDropItem(uint16_t item, uint16_t number, uint8_t flag, uint16_t x, uint16_t y);
  // An item use of the inventory that asks the server directly: the call
  // of a new guardian (0x31 0x8C). (The button-grid items' page asks with
  // SendInnerPillQuery, the same request.)
  void SendGuardianCall();
  void SendDropList(std::string_view payload);
  void SendPickUpItem(uint16_t x, uint16_t y, uint8_t kind, uint16_t item, uint16_t count);
  void SendEquip(uint8_t slot, uint16_t item, uint16_t number, uint8_t flag);
  void SendUnequip(uint8_t slot);
  void SendShopDone();
  void SendShopSell(std::string_view payload);
  void SendWarKind19Buy(uint16_t item);               // 0xD1 0x03: a good of the war-kind-19 shop
  void SendWarKind19Sell(uint8_t slot, uint16_t item);  // 0xD1 0x0D: battle-bag slot 1..6 and its item
  // 0xD1 0x04: picks up the ground item of the own cell into a free bag entry.
  void SendWarKind19PickUp(uint16_t item, uint16_t row, uint16_t col, uint8_t pic);
  void SendWarKind19Learn(uint8_t skill);  // 0xD1 0x0B: a point on skill 1..4, or 5 for all abilities
  // 0xD1 0x05: drops the item of bag slot 1..6 (0 not found) on the cell.
  void SendWarKind19Drop(uint8_t slot, uint16_t item, uint16_t row, uint16_t col);
  void SendMail(std::string_view header, std::string_view body);
  void SendMailRead(std::span<const uint8_t> bytes);  // 0x3A: the clicked mail row
  void SendMailDelete(std::span<const uint8_t> bytes);  // 0x42: the marked rows

  // ---- combat, party and commands ------------------------------------------
  void SendTargetAction(int64_t target, uint8_t action, int32_t count, std::span<const uint32_t> ids);
  void SendCreateParty(std::string_view name);
  void SendDisbandParty();
  void SendMsg28(int64_t member);
  void SendLeaveTeam();
  void SendPartyInvite(int64_t character);
  void SendPartyAnswer(uint8_t answer, int64_t inviter);
  void SendFightRequest(int64_t target, uint8_t kind, uint8_t flag1, uint8_t flag2, uint8_t fieldKind,
                        uint8_t flag3, uint8_t flag4, int64_t battleField, int64_t randomValue,
                        uint16_t word1, uint16_t word2);
  void SendBattleEndItemNotice();  // 0x31 0x0F: a battle ends for a role holding the end-of-battle item
  void SendTimedEffectEnded();  // 0x31 0x07: the own role's first battle timer has run out
  void SendSupplyFieldTransfer();  // 0x31 0x1C 0x05: the own fighter stands on its camp's supply cell
  void SendDuelAnswer(uint8_t answer, int64_t challenger);
  void SendInpowerShare(uint8_t share);
  void SendSelectWugon(uint8_t slot, uint16_t skill);
  void SendMsg66(int64_t id);
  void SendMsg68(int64_t value);
  void SendHqBattleTest();  // 0x95: the game master's headquarters battle test
  // 0x96 0xCA: the answer to field 5 of the skill list (role record 181).
  void SendSkillRecordAnswer();
  void SendMsg96Value(uint8_t sub, int32_t value);
  void SendSelfWugonRequest(uint8_t sub, std::string_view payload);

  // ---- organisations -------------------------------------------------------
  void SendOrgNominate(int32_t playerId);
  void SendFoundOrg(std::string_view name);
  void SendOrgRules(std::span<const std::string> rules);  // 0x46: rules 1..15, each number, length, text
  void SendOrgHandOver(int32_t playerId);
  void SendOrgSetRank(int32_t playerId, uint8_t rank, std::string_view name);
  void SendOrgMoney(uint8_t sub, int32_t amount);
  void SendOrgMoney2(uint8_t sub, int32_t amount);
  void SendOrgSetTitle(int32_t playerId, std::string_view title);
  void SendOrgRecruit(int32_t playerId);
  void SendOrgJoinAnswer(uint8_t answer, int32_t playerId);
  void SendExpelGangMember(int32_t memberId, std::string_view name);
  void SendOrgCommand(uint8_t sub);
  void SendOrgRecall(uint8_t sub);

  // ---- the fixed answers to role-list records -----------------------------
  void SendSecondSkillAnswer();  // 0x2D 0x03: field 3 of the second-skill list (record 100)
  void SendWorkSkillAnswer();    // 0x31 0x0C 0x06: field 3 of the work-skill list (record 190)
  void SendInnerPillQuery();     // 0x31 0xAF 0x02: the inner pill's record, after a conversion

  // ---- work, escort, post office and bank ----------------------------------
  void SendWorkAction(uint8_t action, uint8_t workKind, uint8_t spot, uint16_t value1,
                      uint16_t value2, uint8_t value3);
  void SendWorkValue(uint8_t sub, uint16_t value);
  void SendWorkSpot(uint8_t b1, uint8_t b2, uint16_t value1, uint16_t value2, uint8_t value3);
  void SendConsignParcel(std::string_view name, uint16_t w1, uint16_t w2, uint8_t b1, uint8_t b2);
  void SendParcelListRequest();                              // 0x3E: the parcels waiting for the player
  // 0x3F: the 1-based list lines of the parcels taken, one byte each.
  void SendParcelTake(std::span<const uint8_t> lines);
  void SendJobListRequest(uint8_t jobKind);                  // 0x40: the escort agency's jobs of a kind (2..6)
  void SendEscortDelivery(uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0x41: the work item delivered
  void SendJobAccept(uint8_t jobKind, int32_t offer);        // 0x43: a job of the offered list taken
  void SendBankMoney(uint8_t sub, int32_t amount);
  void SendBankRemit(int32_t amount, std::string_view recipient);

  // ---- bank, auction, trade, post and mail ---------------------------------
  void SendBankItem(uint8_t sub, uint16_t itemId, uint16_t attrWord, uint8_t attrByte, uint16_t count);
  void SendBackStoreItem(uint16_t itemId, uint16_t attrWord, uint8_t value);
  void SendBankQuery();
  void SendAuctionEnter();      // 0x34: the auction window opens
  void SendAuctionLeave();      // 0x24 0x02: the auction window closes
  void SendAuctionRankQuery();  // 0x94 0x13: where the own queued sale items stand
  // 0x35: a batch offered in channel 1..4 at a minimum price.
  void SendAuctionSell(uint8_t channel, uint16_t itemId, uint16_t attrWord, uint8_t attrByte,
                       uint8_t count, int32_t price);
  void SendAuctionBid(uint8_t entry, int32_t bid);  // 0x36: channel entry 0..3 (sent + 1)
  // 0x9B 0x3B (a card number of up to 10 characters) or 0x41 (16): a
  // stored-value card listed; the number and password go only here (and
  // into `sentCopy` when given: the listing window's test resend keeps it).
  void SendCardListing(bool longNumber, int32_t ownId, std::string_view number, std::string_view password,
                       int32_t money, uint16_t quantity, uint16_t itemId, uint8_t itemByte,
                       std::string* sentCopy = nullptr);
  void SendCardBuy(uint8_t cardKind, int32_t sellerId);  // 0x9B 0x3D (kind 0) or 0x43 (kind 1)
  void SendCardWithdraw(uint8_t cardKind);               // 0x9B 0x3C (kind 0) or 0x42 (kind 1)
  void SendTradeInvite(int32_t playerId);
  void SendTradeAction(uint8_t action);
  void SendTradeItem(uint8_t action, uint16_t itemId, uint16_t attrWord, uint8_t value1, uint8_t value2);
  void SendTradeMoney(int32_t amount);
  void SendTradeCoins(uint32_t coins);    // 0x1C 0x01 0x05: amusement coins offered
  void SendTradePoints(uint32_t points);  // 0x1C 0x01 0x06: training points offered
  void SendCompose(uint16_t entry, uint16_t value1, uint16_t value2, uint8_t value3);
  void SendUseGhostTalisman();  // 0x39: the ghost talisman goes with the next craft
  // 0x96 0xC9: a carried piece (id, second word, item byte) upgraded to sun, moon or star.
  void SendPieceUpgrade(uint16_t itemId, uint16_t word, uint8_t itemByte);
  void SendPostOfficeOpen();
  void SendPostDelivery(uint16_t value1, uint16_t value2, uint8_t value3);
  void SendBountyPost(std::string_view name, int32_t bounty);
  void SendBountyLicence();
  void SendGiveFlowers(int32_t value4, uint16_t value1, uint16_t value2, uint8_t value3);
  void SendOrgMail(std::string_view payload);  // 0x55: a mail to the whole organisation
  void SendMsg31AA(uint8_t value);
  void SendMsg31AA02(uint8_t value);
  // The answer to a confession: 0x31 0xB3 0x02, 1 (accepted) or 2 (refused),
  // the proposer's id.
  void SendConfessionAnswer(bool accept, int32_t proposerId);
  void SendServiceMail(std::string_view payload);  // 0xC7 0x03: a mail to the service centre
  void SendServiceChat(std::string_view payload);  // 0xC7 0x04: the customer-service channel

  // ---- skills, tools, role and game master ---------------------------------
  void SendStudySkill(uint16_t a, uint16_t b, uint16_t c);
  void SendReadBook(uint16_t bookId, uint16_t attrWord, uint8_t slot);
  void SendUseForce(uint8_t action, int32_t value);
  void SendPractice(uint16_t skill, uint8_t mode);
  void SendUseTool(uint16_t toolId, uint16_t value, uint8_t value2);
  void SendRebirthPoints(std::span<const uint8_t, 7> points, uint8_t kind);
  void SendResistDeduct(uint8_t resist);  // 0x31 0x1D: one point off resistance 1..5
  void SendCrystalStrike(uint16_t crystal);  // 0x31 0x7D: the hammer strikes a crystal
  void SendCrystalFuse(uint16_t first, uint16_t second);  // 0x31 0x7E: two crystals fused
  void SendChangeAppearance(uint8_t face, uint8_t style, uint8_t mode);
  void SendStateFlag(uint8_t action, uint8_t value);
  // The point-allocation window: 0x31 0x10 asks for the skills' caps; the
  // distribution of a point item's budget (item kind 0..10) follows its
  // kind's sub-code, each (skill id, points) as two words for kind 0 (skill
  // value) and a word and a dword for the others (proficiency).
  void SendSkillCapsRequest();  // 0x31 0x10
  void SendSpecialSkillPoint(uint8_t skill);  // 0x31 0x1E: one point more for special skill 1..5
  void SendPointAllocation(uint8_t itemKind, std::span<const std::pair<uint16_t, int32_t>> entries);
  // The shared confirm window: the two battle options (reinforce, active)
  // and the slot machine's double-or-nothing choice (3 takes the prize).
  void SendBattleOptions(uint8_t reinforce, uint8_t active);  // 0x9B 0x3F
  void SendLabaChoice(uint8_t choice);                        // 0x31 0x41
  // The arts of the three kinds a third-turn role practises by itself
  // (0 for a kind without one).
  void SendAutoPracticeArts(uint16_t ultimate, uint16_t inner, uint16_t parry);  // 0x31 0x5B
  void SendMsg76(uint8_t action);
  void SendMsg5703();
  void SendMsg5704();
  void SendMsg5705();
  void SendMsg5706();
  void SendDeleteSkills(std::string_view first, std::string_view second, uint8_t value,
                        std::string_view rest);
  void SendGmCommand(int32_t target, uint8_t command);
  void SendGmJail(int32_t target, uint8_t command, uint8_t days);
  void SendGmItemCount(int32_t target, uint8_t command, uint16_t value, uint8_t value2);
  void SendGmItemCommand(int32_t target, uint8_t command, uint16_t itemId);
  void SendGmCommandText(int32_t target, uint8_t command, std::string_view text);
  // 0x73 again for the last game-master command, laid out by its kind
  // (1..21 but 10, 17 and 19, which send other requests); records nothing.
  void SendGmRepeat(uint8_t kind, uint32_t target, uint16_t value, uint8_t extra, std::string_view text);
  void LoadServerLines();

  // ---- game tables, map events, wedding, command panel ---------------------
  void SendBillboardRequest(uint8_t action);
  void SendDiceRequest(uint8_t action);
  void SendDiceBet(std::string_view payload);
  void SendLotteryNumbers(uint8_t first, uint8_t second, uint8_t third);
  void SendMsg85();
  void SendPartyDiceStake(uint8_t action, int32_t amount);
  void SendPartyDiceRequest(uint8_t action);
  void SendMiniGameResult(uint8_t game, uint8_t result);
  void SendMapEventReport(uint16_t event, std::span<const int32_t> firstList,
                          std::span<const int32_t> secondList, int32_t value);
  void SendMapEventNotice(uint16_t value1, uint16_t value2);
  void SendFirework(uint8_t action, int32_t x, int32_t y, uint8_t byte1, uint8_t byte2, uint16_t word1,
                    uint16_t word2, uint8_t byte3, int32_t count, std::span<const int32_t> list,
                    std::string_view text);
  void SendMsg82(int32_t count, std::span<const uint16_t> words);
  void SendMsg83(int32_t count, std::span<const uint16_t> words);
  void SendIdList(uint8_t kind, std::span<const int32_t> values);  // 0x6D: the kind, then the values
  void SendMapRequest();                                          // 0x7A: the map window's data
  void SendWeddingRequest(std::string_view payload);
  // One raffle gift of the wedding requests: item id, second word, item byte
  // (an empty gift is all zeros).
  struct WeddingGift {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
  };
  void SendWeddingBooking(uint32_t slotStart);  // 0x8A 2: the slot's start in game quarter hours
  // 0x8A 3 (the first choice) or 8 (a changed choice): the three gifts in
  // slot order; any other kind is refused.
  void SendWeddingGifts(uint8_t kind, std::span<const WeddingGift, 3> gifts);
  // 0x8A 4: invitation cards to the named players (length byte and name
  // each; names of more than 255 bytes are refused).
  void SendWeddingInvitations(std::span<const std::string> names);
  void SendMarriageAnswer(int32_t suitorId, uint8_t answer);  // 0x8A 7: answer 1 yes, 2 no
  void SendMsg8A06(int32_t targetId);
  void SendMsg8A0A(uint16_t itemId, uint16_t attrWord, uint8_t slot);
  void SendMsg8A0B(int32_t playerId);
  void SendMsg8A0C(int32_t value, uint8_t answer);
  void SendMsg8A0E(int32_t value);
  void SendMsg8A(uint8_t action, std::string_view payload);
  void SendMsg25(int32_t playerId);
  void SendMsg75(int32_t playerId);
  void SendMsg9A(int32_t targetId);
  void SendMsg8F(int32_t value);
  void SendMsg54();
  void SendMsg77();
  void SendMsg8C();
  void SendMsg88(uint8_t action, std::string_view orgName);
  void SendMsg89(uint8_t byte1, uint8_t byte2, std::string_view payload);
  void SendMsg90(uint8_t action);
  void SendMsg90Value(uint8_t action, int32_t value);
  void SendMsg90Pair(uint8_t action, int32_t value, uint8_t answer);
  void SendMsg8B01(uint16_t value);
  void SendMsg8B02(uint16_t value, int32_t value2);
  void SendMsg8B03(int32_t value);

  // ---- organisation, headquarters, sect and friend chat --------------------
  void SendFriendChat(std::string_view text);
  void SendMsg4F02(std::string_view payload);
  void SendOrgMerge(uint8_t subCode, std::string_view text, int32_t value);
  void SendMsg4F07();
  void SendMsg92(uint8_t subCode, uint8_t value, int64_t big);
  void SendHqRequest(uint8_t subCode, uint16_t word, std::string_view text);
  void SendMsg94(uint8_t subCode, int32_t value, uint8_t small, std::string_view text);
  void SendFactionRequest(uint8_t subCode, std::string_view payload);

  // ---- pets, pet bank, mercenaries and little ghost (0x97) -----------------
  // 0x97 0x01: hire a mercenary of kind 1..10 under the name (no length field).
  void SendHireMercenary(uint8_t kind, std::string_view name);
  void SendMsg9702();
  void SendClaimListQuery();               // 0x97 0x03
  void SendClaimMercenary(uint8_t position);  // 0x97 0x04: list position 1..4
  void SendDismissMercenary(uint8_t slot);    // 0x97 0x05: the role's slot 1..4
  // Variant 1: 0x97 0x06 with the mercenary's new action mode (word and
  // text unused); variant 0: 0x97 0x04 0x02, the word, then the text.
  void SendMercenaryMode(uint8_t variant, uint16_t word, std::string_view text, uint8_t mode);
  // 0x9E 0x02: buy a house of the style (1..20) on the lot of the scene.
  void SendHousePurchase(uint16_t scene, uint8_t lot, uint8_t style);
  void SendMsg9707(uint8_t mode, uint8_t value);
  void SendPetRename(std::string_view name);  // 0x97 0x08
  void SendPetWithdraw();
  void SendPetDeposit();
  void SendPetCollect(uint8_t position);  // 0x97 0x0B: the pet in care at that position
  void SendPetAbandon(uint8_t slot);  // 0x97 0x0C: the pet in that slot (1-5)
  void SendPetFeed(uint16_t itemId);  // 0x97 0x0D
  void SendMsg970E();
  void SendMsg970F(uint16_t value);
  void SendPetPunish();  // 0x97 0x10
  void SendPetScold();  // 0x97 0x11
  void SendPetPoints(std::string_view payload);  // 0x97 0x12: (attribute code, added points) pairs
  void SendPetHeal();
  void SendPetRest();
  void SendMsg9715(int32_t playerId);
  // 0x97 0x16: the pet trade's step (0 cancel the trade, 1 confirm, 2 take the confirmation back).
  void SendPetTradeStep(uint8_t step);
  // 0x97 0x17: operation 1 puts the records into the pet trade, 2 takes them
  // out; each record is item id u16, item value u16, item byte, 1.
  void SendPetTradeOffer(uint8_t operation, std::string_view records);
  // 0x97 0x18: the money offered in the pet trade.
  void SendPetTradeMoney(int32_t amount);
  void SendPetInfoRequest();  // 0x97 0x19
  void SendMercenaryListQuery();
  void SendPetLifeSkill(std::string_view payload);
  void SendMsg97TextOrAmount(uint8_t subCode, std::string_view text, int32_t amount);
  // 0x97 0x1E: a pet errand, request 1..6 (sell, buy, deposit, repair,
  // deliver, find); 5 and 6 carry the target player's id; 1..5 the item
  // records (id, word, byte).
  void SendPetErrand(uint8_t kind, int32_t value, std::string_view text);
  void SendMsg9721();
  void SendPetTripOver();  // 0x97 0x22: the pet's trip has lasted long enough
  void SendPetWork();  // 0x97 0x23: the pet's work trip starts
  void SendLittleGhostText(uint8_t subCode, std::string_view payload);
  void SendLittleGhostRequest(uint8_t subCode);
  void SendLittleGhostItem(uint8_t subCode, uint16_t a, uint16_t b, uint8_t c);
  void SendMsg97Pair(uint8_t subCode, std::string_view payload, uint8_t a, uint8_t b);
  // Copies of the texts of some pet requests, for the answers' handlers.
  std::string PetText28, PetText29, PetBankText;

  // ---- game actions (0x98) -------------------------------------------------
  void SendGameAction(uint8_t subCode, std::string_view payload);
  // Catch-the-falling game: 0x98 163, the number caught, guarded by a check
  // byte made from two numbers of the own role (its id and load).
  void SendCatchCount(uint16_t count, uint32_t roleId, uint32_t roleLoad);
  static uint8_t CatchCheckByte(uint32_t roleId, uint32_t roleLoad);
  // 0x98 0x14: roast an item on a camp fire (the fire's id, the item's id,
  // second word and item byte).
  void SendRoastItem(uint32_t fireId, uint16_t itemId, uint16_t word, uint8_t itemByte);
  // 0x98 0x03: an event item used (its event code byte).
  void SendItemEvent(uint8_t code);
  // 0x98 sub-code 8 or 10: an event item used with its id, second word and
  // byte; other sub-codes send nothing.
  void SendItemEventWithItem(uint8_t subCode, uint16_t itemId, uint16_t word, uint8_t itemByte);
  // 0x98 0x96: an exchange item used (its exchange code, 0, its byte).
  void SendItemExchange(uint8_t code, uint8_t itemByte);
  void SendSkyLantern(int32_t value, uint16_t small, std::string_view text);
  void SendMsg980D(std::string_view first, std::string_view second);
  void SendMahjongAction(uint8_t subCode, uint8_t value, std::string_view payload);
  // ---- the mahjong table (0x98, sub-code, 3, table; msgsender_mahjong.cpp) ----
  void SendMahjongStart(uint8_t table);                                               // 41
  // 43: flowers reached the seat's hand (one code a byte).
  void SendMahjongFlowers(uint8_t table, uint8_t seat, std::string_view flowers);
  // 44: points, tile count, the hand's codes and the drawn tile when held
  // (drawnTile 0: none), the concealed kong count and tiles, the fan codes.
  void SendMahjongWin(uint8_t table, uint8_t points, std::string_view hand, uint8_t drawnTile, std::string_view kongs,
                      std::string_view fans);
  void SendMahjongDiscardKong(uint8_t table, uint8_t tile);                           // 45
  void SendMahjongConcealedKong(uint8_t table, uint8_t tile);                         // 46
  void SendMahjongPong(uint8_t table, uint8_t tile);                                  // 47
  void SendMahjongDiscard(uint8_t table, uint8_t tile);                               // 49
  void SendMahjongChi(uint8_t table, uint8_t claimed, uint8_t first, uint8_t second);  // 50
  // 51: 1 ready for the next round, 2 leave from the result, 3 leave in play.
  void SendMahjongSeatChoice(uint8_t table, uint8_t seat, uint8_t choice);
  void SendMahjongPass(uint8_t table, uint8_t seat);                                  // 52
  void SendMahjongAddKong(uint8_t table, uint8_t seat, uint8_t tile);                 // 53
  // ---- the chess table (0x98; msgsender_game.cpp) ----
  void SendMsg983C(uint8_t table, uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);  // a move (captured 0: none)
  void SendMsg983D(uint8_t table);                                    // a draw offered
  void SendMsg983E(uint8_t table, uint8_t answer);                    // the draw: 1 accepted, 2 refused
  void SendMsg983F(uint8_t table, uint8_t kind);                      // 1 resigned, 2 the own clock ran out
  void SendMsg9841(uint8_t table, uint8_t answer);                    // another game: 1 yes, 2 no
  void SendMsg9842(uint8_t table, uint8_t piece, uint8_t at, uint8_t king);  // check: the piece, its point, the king's
  // ---- game tables and their boards (0x98; msgsender_tables.cpp) ------------
  // The lobby: 22 a page of a hall (page 0 leaves it), 24 leave a seat,
  // 26 join (a private table's pass, cut to 6 bytes and padded with spaces),
  // 27 start, 28 close the own table.
  void SendTablePage(uint8_t gameKind, uint8_t page);                            // 0x98 0x16
  void SendTableLeaveSeat(uint8_t gameKind, uint8_t table);                      // 0x98 0x18
  void SendTableJoin(uint8_t gameKind, uint8_t table);                           // 0x98 0x1A
  void SendTableJoinPrivate(uint8_t gameKind, uint8_t table, std::string_view pass);  // 0x98 0x1A
  void SendTableStart(uint8_t gameKind, uint8_t table);                          // 0x98 0x1B
  void SendTableClose(uint8_t gameKind, uint8_t table);                          // 0x98 0x1C
  // The set-up of a table: its settings (pass padded to 6, time, note of at
  // most 100 bytes) and its stake (kinds 1..4; 5 and 6 a stake choice).
  void SendTableSetup(uint8_t gameKind, uint8_t table, std::string_view pass, uint8_t time,
                      std::string_view note);                                    // 0x98 0x19
  void SendTableStake(uint8_t gameKind, uint8_t table, uint8_t currency, uint32_t stake);  // 0x98 0xC1
  void SendChessMjStake(uint8_t table, uint8_t choice, uint8_t currency);         // 0x98 0xB6
  void SendPokerStake(uint8_t table, uint8_t choice, uint8_t currency);           // 0x98 0xBC
  // Leaving a board's table (table, 3) and then the scene state (5, 0).
  void SendBoardLeave(uint8_t table);                                            // 0x98 0xBE
  void SendBoardSceneLeave();                                                    // 0x98 0x16 05 00
  // The Go board: a stone, a pass, a request or answer (kind, answer), and
  // playing again (1) or leaving (2). Seats are sent as seat + 1.
  void SendGoPlace(uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y);   // 0x98 0x50
  void SendGoPass(uint8_t table, uint8_t seat);                                          // 0x98 0x51
  void SendGoRequest(uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer);         // 0x98 0x52
  void SendGoAgain(uint8_t table, uint8_t choice);                                       // 0x98 0x53
  // The five-in-a-row board: a stone, a request or answer, playing again or
  // leaving, and five in a row found through (x, y) in a direction 0..3.
  void SendGoBangPlace(uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y);  // 0x98 0x6E
  void SendGoBangRequest(uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer);        // 0x98 0x6F
  void SendGoBangAgain(uint8_t table, uint8_t choice);                                      // 0x98 0x70
  void SendGoBangFive(uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y,
                      uint8_t direction);                                                   // 0x98 0x71
  void SendMsg9896(std::string_view payload);
  void SendQuickSpendStart();  // 0x98 0xAA
  void SendMsg98B0(std::string_view payload);
  static std::string PadTextTo8(std::string_view text);
  static bool GameActionAccepts(uint8_t subCode, bool* withPayload);

  // ---- home and services (0x9D, 0x9E) --------------------------------------
  void SendMsg9D01or04(uint8_t kind);
  void SendMsg9DText(uint8_t subCode, std::string_view payload);
  void SendMsg9D(uint8_t subCode);
  void SendHomeRequest(uint8_t subCode, uint8_t value);
  void SendHomeBoxItem(uint8_t subCode, uint8_t box, uint8_t last, uint16_t first, uint16_t second);
  void SendHomeBoxRequest(uint8_t subCode, uint8_t value);
  void SendMsg9DPayload1(std::string_view payload);
  void SendMsg9DPayload2(std::string_view payload);
  void SendMsg9DPayload3(std::string_view payload);
  void SendMsg9DPayload4(std::string_view payload);
  void SendMsg9DPayload5(std::string_view payload);
  void SendMsg9DPayload6(std::string_view payload);
  // The house services and stalls: rest in the house at the quoted price
  // (0x9E 0x23), play at the game board at the quoted price (0x9E 0x24), the
  // buyer's sales stall window was closed (0x9E 0x1C), and the overnight rest
  // has begun (0x57 with the serial).
  void SendHomeRest();
  void SendHomeGameUse();
  // Furnishing a house: start (0x9D 0x01), the new layout (0x9D 0x02, then
  // kind, a, b per piece), end without a new layout (0x9D 0x03).
  void SendHomeArrangeStart();
  void SendHomeLayout(std::string_view records);
  void SendHomeArrangeEnd();
  void SendSellingStallClose();
  void SendRestStart();
  // 0x9E requests without fields, with one byte, or with a payload: the
  // named builders below fix their sub-code and call one of these.
  void Send9EBare(uint8_t subCode);
  void Send9EByte(uint8_t subCode, uint8_t value);
  void Send9EPayload(uint8_t subCode, std::string_view payload);
  void SendMsg9E01(std::string_view p) { Send9EPayload(0x01, p); }
  void SendMsg9E02(std::string_view p) { Send9EPayload(0x02, p); }
  void SendMsg9E03() { Send9EBare(0x03); }
  void SendMsg9E04(std::string_view p) { Send9EPayload(0x04, p); }
  void SendMsg9E05(std::string_view p) { Send9EPayload(0x05, p); }
  void SendMsg9E06() { Send9EBare(0x06); }
  void SendMsg9E07() { Send9EBare(0x07); }
  void SendMsg9E0801() { Send9EByte(0x08, 0x01); }
  void SendMsg9E0802() { Send9EByte(0x08, 0x02); }
  void SendMsg9E09(std::string_view p) { Send9EPayload(0x09, p); }
  void SendMsg9E0A(std::string_view p) { Send9EPayload(0x0A, p); }
  void SendMsg9E0B(std::string_view p) { Send9EPayload(0x0B, p); }
  void SendMsg9E0C(std::string_view p) { Send9EPayload(0x0C, p); }
  void SendMsg9E0D() { Send9EBare(0x0D); }
  void SendMsg9E0F(std::string_view p) { Send9EPayload(0x0F, p); }
  void SendMsg9E10() { Send9EBare(0x10); }
  void SendMsg9E11(std::string_view p) { Send9EPayload(0x11, p); }
  void SendMsg9E12(std::string_view p) { Send9EPayload(0x12, p); }
  void SendMsg9E13(std::string_view p) { Send9EPayload(0x13, p); }
  void SendMsg9E14() { Send9EBare(0x14); }
  void SendMsg9E15(std::string_view p) { Send9EPayload(0x15, p); }
  void SendMsg9E16(std::string_view p) { Send9EPayload(0x16, p); }
  void SendMsg9E17(std::string_view p) { Send9EPayload(0x17, p); }
  void SendMsg9E18() { Send9EBare(0x18); }
  void SendMsg9E19(std::string_view p) { Send9EPayload(0x19, p); }
  void SendMsg9E1A(std::string_view p) { Send9EPayload(0x1A, p); }
  void SendMsg9E1B(std::string_view p) { Send9EPayload(0x1B, p); }
  void SendMsg9E1C() { Send9EBare(0x1C); }
  void SendMsg9E1D() { Send9EBare(0x1D); }
  void SendMsg9E1E(std::string_view p) { Send9EPayload(0x1E, p); }
  void SendMsg9E1F(std::string_view p) { Send9EPayload(0x1F, p); }
  void SendMsg9E20(std::string_view p) { Send9EPayload(0x20, p); }
  void SendMsg9E21() { Send9EBare(0x21); }
  void SendMsg9E22() { Send9EBare(0x22); }
  void SendMsg9E23() { Send9EBare(0x23); }
  void SendMsg9E24() { Send9EBare(0x24); }
  void SendMsg9E25() { Send9EBare(0x25); }
  void SendCancelPorter();
  void SendMsg9E27(uint8_t v) { Send9EByte(0x27, v); }
  void SendExpressQueryItems() { Send9EBare(0x28); }
  void SendMsg9E29(std::string_view p) { Send9EPayload(0x29, p); }
  void SendExpressStore() { Send9EBare(0x2A); }
  void SendMsg9E2B(uint8_t which, std::string_view payload);
  void SendExpressCollect() { Send9EBare(0x2C); }
  void SendMsg9E2D(std::string_view p) { Send9EPayload(0x2D, p); }
  void SendMsg9E2E(std::string_view p) { Send9EPayload(0x2E, p); }
  void SendExpressAuthList() { Send9EBare(0x2F); }
  void SendMsg9E30(std::string_view p) { Send9EPayload(0x30, p); }
  void SendMsg9E31(std::string_view p) { Send9EPayload(0x31, p); }
  void SendMsg9E32() { Send9EBare(0x32); }
  void SendMsg9E33(uint8_t v) { Send9EByte(0x33, v); }
  void SendMsg9E34() { Send9EBare(0x34); }
  void SendMsg9E35() { Send9EBare(0x35); }
  void SendMsg9E36(uint8_t v) { Send9EByte(0x36, v); }
  void SendHireBookBoy(uint8_t v) { Send9EByte(0x37, v); }
  void SendMsg9E38() { Send9EBare(0x38); }
  void SendMsg9E39() { Send9EBare(0x39); }
  void SendMsg9E3A(std::string_view p) { Send9EPayload(0x3A, p); }
  void SendMsg9E3B(std::string_view p) { Send9EPayload(0x3B, p); }
  void SendMsg9E3C(std::string_view p) { Send9EPayload(0x3C, p); }
  void SendMsg9E3D() { Send9EBare(0x3D); }
  void SendMsg9E3E(std::string_view p) { Send9EPayload(0x3E, p); }
  void SendMsg9E3F(std::string_view p) { Send9EPayload(0x3F, p); }
  void SendMsg9E40() { Send9EBare(0x40); }
  void SendMsg9E41(std::string_view p) { Send9EPayload(0x41, p); }
  void SendMsg9E42(std::string_view p) { Send9EPayload(0x42, p); }
  void SendMsg9E43(std::string_view p) { Send9EPayload(0x43, p); }
  void SendMsg9E44(std::string_view p) { Send9EPayload(0x44, p); }
  void SendMsg9E45(std::string_view p) { Send9EPayload(0x45, p); }
  void SendHqWarJoin(uint8_t subCode, std::string_view payload);
  void SendMsg9E48() { Send9EBare(0x48); }
  void SendMsg9E49(std::string_view p) { Send9EPayload(0x49, p); }
  void SendMsg9E4A(std::string_view p) { Send9EPayload(0x4A, p); }
  void SendMsg9E4B(std::string_view p) { Send9EPayload(0x4B, p); }
  void SendMsg9E4D() { Send9EBare(0x4D); }
  // The crystal refiner: refining started, and finished with its three
  // ingredients (0 for an empty cell).
  void SendStoneMakeStart() { Send9EBare(0x4D); }
  void SendStoneMakeFinish(uint16_t first, uint16_t second, uint16_t third);  // 0x9E 0x4E
  // The jewel box: a count of an item stored (0x9E 0x41) or taken out (0x42).
  void SendJewelBoxStore(uint16_t itemId, uint8_t count);
  void SendJewelBoxTake(uint16_t itemId, uint8_t count);
  // 0x9E 0x3E: a wish for a wishing light.
  void SendWish(std::string_view text, uint8_t light);
  // 0x31 0x72: an ancient weapon's attribute raised with a crystal.
  void SendWeaponPowerAdd(uint16_t weaponSerial, uint16_t crystalId);
  // 0x31 0x79: an item put in the second storage of a list's context.
  void SendSecondStorageStore(uint8_t context, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity);
  void SendMsg9E4E(std::string_view p) { Send9EPayload(0x4E, p); }
  void SendMsg9E4F(std::string_view p) { Send9EPayload(0x4F, p); }
  void SendSkillPractice(std::string_view p) { Send9EPayload(0x50, p); }
  // 0x9e 0x50: a timed-effect item of effect slot `slotNumber` (1..17).
  void SendEffectItem(uint8_t slotNumber, uint16_t itemId, uint16_t word, uint8_t itemByte);
  // 0x9e 0x4a: guard pill 1..4 taken.
  void SendGuardPill(uint8_t pill);
  void SendMsg9E51(std::string_view p) { Send9EPayload(0x51, p); }
  void SendMsg9E52(std::string_view p) { Send9EPayload(0x52, p); }
  void SendMsg9E53(std::string_view p) { Send9EPayload(0x53, p); }
  void SendMsg9E54(std::string_view p) { Send9EPayload(0x54, p); }
  void SendMsg9E55(std::string_view p) { Send9EPayload(0x55, p); }
  void SendMsg9E58(std::string_view p) { Send9EPayload(0x58, p); }
  void SendMsg9E59(std::string_view p) { Send9EPayload(0x59, p); }
  void SendMsg9E(uint8_t subCode, std::string_view payload) { Send9EPayload(subCode, payload); }

  // ---- travel, teaching, strong box and mounts (0x99, 0x9F) ----------------
  void SendMsg99(std::string_view payload);
  // Leaving a cart or ferry at its station (0x99): alone, sub-code 2 with
  // the vehicle, its station and the own seat (1..20; 21 none); in a group,
  // sub-code 4 with the vehicle, its station, the own player and seat, then
  // the id and seat of every group member found on a seat.
  struct CartSeat {
    uint32_t PlayerId = 0;
    uint8_t Seat = 0;
  };
  void SendCartLeave(uint16_t vehicleId, uint8_t station, uint8_t seat);
  void SendGroupCartLeave(uint16_t vehicleId, uint8_t station, uint32_t playerId, uint8_t seat,
                          std::span<const CartSeat> members);
  // 0x99 0x05: a ticket of the route from the boarding to the destination
  // position for 1 or 7 passengers.
  void SendBuyTicket(uint8_t route, uint8_t boarding, uint8_t destination, uint8_t passengers);
  // A carried ticket (or pass) named for boarding.
  struct CartTicket {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
  };
  // Boarding the cart at the station with the ticket: alone 0x99 0x01; a
  // group leader 0x99 0x03 with the own id and the members' ids after the
  // ticket. A pass carries the goal position (passGoal not 0) after the
  // ticket.
  void SendUseTicket(uint16_t cartId, uint8_t station, const CartTicket& ticket, uint8_t passGoal);
  void SendUseGroupTicket(uint16_t cartId, uint8_t station, const CartTicket& ticket, uint8_t passGoal,
                          uint32_t ownId, std::span<const uint32_t> members);
  void Send99Payload(uint8_t subCode, std::string_view payload);
  void SendMsg9906(std::string_view p) { Send99Payload(0x06, p); }
  void SendMsg9907(std::string_view p) { Send99Payload(0x07, p); }
  void SendMsg9908(std::string_view p) { Send99Payload(0x08, p); }
  void SendMsg9909(std::string_view p) { Send99Payload(0x09, p); }
  void SendMsg990A(std::string_view p) { Send99Payload(0x0A, p); }
  void SendMsg990B(std::string_view p) { Send99Payload(0x0B, p); }
  void SendMsg990C(std::string_view p) { Send99Payload(0x0C, p); }
  void SendMsg990D(std::string_view p) { Send99Payload(0x0D, p); }
  void SendMsg990E(std::string_view p) { Send99Payload(0x0E, p); }
  void SendMsg990F() { Send99Payload(0x0F, {}); }
  void SendMsg9910(std::string_view p) { Send99Payload(0x10, p); }
  void SendMsg9911(std::string_view p) { Send99Payload(0x11, p); }
  void SendStudyFromMaster(int32_t masterId, uint16_t skill, uint16_t points);  // 0x99 0x12
  void SendMsg9913(std::string_view first, std::string_view second);
  void SendMsg9914(std::string_view p) { Send99Payload(0x14, p); }
  void SendTeleportRequest(uint8_t subCode, uint8_t value);
  // The answer to an apprentice request: 0x99 0x10, the requester's id, 1
  // (accepted) or 2 (refused).
  void SendApprenticeAnswer(int32_t requesterId, bool accept);
  void SendPorterRequest(std::string_view p) { Send99Payload(0x25, p); }
  void SendMsg9926(std::string_view p) { Send99Payload(0x26, p); }
  void SendMsg9928(std::string_view p) { Send99Payload(0x28, p); }
  // The strong box: its code travels as typed (length byte first).
  void SendStrongBoxApply(std::string_view code);  // 0x99 0x24
  void SendStrongBoxStop(std::string_view code);   // 0x99 0x2C
  // 0x99 0x26: a take-out of a quantity of one stored item.
  void SendStrongBoxTake(std::string_view code, uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t quantity);
  // 0x99 0x27: the fee of storing one item.
  void SendStoreFeeQuery(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // 0x99 0x25: an item stored in the strong box (a one-byte quantity) or
  // carried there by the porter (a two-byte quantity).
  void SendStrongBoxStore(uint16_t itemId, uint16_t word, uint8_t itemByte, uint8_t quantity);
  void SendPorterStore(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity);
  // Teaching: the levels taught (art id, level pairs), the master's
  // introduction, a master's teaching asked for, the learning conditions of
  // an art (condition index, value pairs) and the answer to a master's offer.
  void SendTeachLevels(const std::vector<std::pair<uint16_t, uint16_t>>& levels);  // 0x99 0x0C
  void SendTeachIntro(std::string_view text);                                      // 0x99 0x0D
  void SendTeachListRequest(int32_t playerId);                                     // 0x99 0x14
  void SendLearnConditions(int32_t artId, const std::vector<std::pair<uint8_t, int32_t>>& conditions);  // 0x99 0x0E
  void SendMasterOfferAnswer(int32_t masterId, bool willing);                      // 0x99 0x11
  void SendHorseRename(std::string_view name);  // 0x9F 0x01
  void SendRideHorse(uint8_t value);
  void SendMsg9F03();
  void SendMsg9F04();
  void SendHorseAbandon();  // 0x9F 0x05
  void SendHorseCollect(uint8_t horseNumber);  // 0x9F 0x06
  void SendMsg9F07(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
  void SendMsg9F(std::string_view payload);
  // 0x9F "3": the mall's purchase, (item id, count) for each distinct item.
  void SendMallPurchase(const std::vector<std::pair<uint16_t, uint16_t>>& order);
  // 0x31 'w': the mall window was shown.
  void SendMallOpened();
  // 0x9F 0x3A: a timed light-shadow effect of the character ran out (3, the effect id).
  void SendFlashPicExpired(uint16_t effectId);

  // ---- the inner-pill, inlay and offline-practice windows -----------------
  void SendInnerPillTrain(uint16_t points);       // 0x31 0xAF 0x03: knowledge points into the pill's level
  void SendInnerPillStore(uint16_t points);       // 0x31 0xAF 0x04: study points into the pill's value
  void SendInnerPillGather();                     // 0x31 0xAF 0x05
  void SendInnerPillRelease();                    // 0x31 0xAF 0x06
  void SendInnerPillStrengthen(uint16_t itemId);  // 0x31 0xAF 0x08: with bead 37534 or 37535
  // 0x9F and the variant ('4', '5', '7' or '8'): the equipment's id, word and
  // kind byte, the material's id, and for '7' and '8' also its word and kind
  // byte. Any other variant is refused.
  void SendInlay(char variant, uint16_t equipId, uint16_t equipWord, uint8_t equipKind, uint16_t materialId,
                 uint16_t materialWord, uint8_t materialKind);
  void SendOfflinePractice(uint16_t skill);  // 0x31 0xA8: the skill practised while logged out

  // ---- competition queries and champion squads (0x9B, 0x31) ----------------
  // 0x9B 3: a tournament query of a class (action 1 own schedule, 2 a
  // player's next match, 3 the best eight, 4 a player's results; the name,
  // no length byte, for 2 and 4).
  void SendTournamentQuery(uint8_t raceClass, uint8_t action, std::string_view name);
  // 0x9B 4: an edition of the tournament's history; the row byte only when
  // it is not 0.
  void SendTournamentHistoryQuery(uint16_t edition, uint8_t row);
  // 0x9B 6: the champions' prizes of ranks 1 to 3.
  void SendPrizeChoice(uint16_t first, uint16_t second, uint16_t third);
  // 0x9B 7: a school contest query (action 1 own schedule, 2 a player's next
  // match, 3 a player's results; the name for 2 and 3).
  void SendSchoolContestQuery(uint16_t school, uint8_t action, std::string_view name);
  // 0x9B 8: an edition of a school's honour roll.
  void SendSchoolHonourQuery(uint16_t school, uint16_t edition);
  // 0x9B 13: the NPC team contest's members (kind 5 the own team, 6 a
  // player's team, then the name).
  void SendTeamContestQuery(uint8_t kind, std::string_view name);
  void SendNpcRoleChoice(uint8_t role);  // 0x9B 15: the role chosen (0 none)
  void SendNpcRoleChoiceDone();          // 0x9B 19: the role choice ends
  // 0x31 0x66: register a champion squad; the password (at most 8 bytes,
  // refused past that) may be empty.
  void SendChampionSquadRegister(std::string_view password);
  // 0x31 0x67: join squad 1..20 with its password (at most 8 bytes).
  void SendChampionSquadJoin(uint8_t squad, std::string_view password);
  void SendChampionSquadLeave(uint8_t squad);  // 0x31 0x68
  // 0x31 0x6A 1: take a quantity of an item from the prize box.
  void SendChampionPrizeTake(uint16_t item, uint16_t quantity);

  // ---- clan battles, the tournament menu and the cross-server rooms --------
  void SendClanBattleOpen();                   // 0x31 0x16
  void SendClanBattleJoinSlot(uint8_t slot);   // 0x31 0x17: the slot 1..10
  // 0x31 0x18: join a camp (0 when none is chosen yet) of the slot's battle.
  void SendClanBattleJoinCamp(uint8_t slot, uint8_t camp);
  void SendClanBattleLeave(uint8_t slot);      // 0x31 0x19
  void SendClanBattleField(uint8_t slot, uint16_t field);  // 0x31 0x1A: field 1750 or 1751
  void SendClanBattleCancel(uint8_t slot);     // 0x31 0x1B 0x01: the opener ends the battle
  void SendClanBattleStart(uint8_t slot);      // 0x31 0x1B 0x02
  void SendClanFighterHire(uint8_t entry);     // 0x31 0x1C 0x02: fighter 1..20 as NPC 58000..58019
  void SendClanPrizeBuy(uint16_t item);        // 0x31 0x1C 0x03: the prize's item id
  void SendCoinExchange();                     // 0x31 0x43
  void SendRankingQuery(uint8_t kind);         // 0x31 0x2B: 0x64 the ranking, 0 the own records
  void SendTournamentPageQuery(uint8_t kind);  // 0x31 0x5A: 1 next opponent, 2 last eight
  void SendPastResultsQuery(uint16_t edition); // 0x31 0x5A 0x03: an edition (0 the list)
  void SendTaskDecision(uint8_t decision, uint8_t task);  // 0x9B 0x1C: 1 continue, 2 end; task 1..10
  // 0x9B 0x1A: the eminent fight's choice (the record or record + 19, then
  // the side and the kind's byte).
  void SendEminentFightChoice(uint8_t record, uint8_t side, uint8_t last);
  void SendRoomJoin(int32_t host);              // 0x31 0x21: the room of that host
  void SendRoomLeave(uint8_t slot);             // 0x31 0x22: the own slot
  void SendRoomCamp(uint8_t camp, uint8_t slot);  // 0x31 0x23
  void SendRoomSlotReopen(uint8_t slot);        // 0x31 0x24 0x01 (0x02 closes: SendLobbySeatFreed)
  void SendRoomExpel(int32_t member, uint8_t slot);  // 0x31 0x25
  void SendRoomOptions(uint8_t options);        // 0x31 0x26
  // 0x31 0x27: a room of that name (1..16 bytes, refused otherwise).
  void SendRoomCreate(std::string_view name);
  void SendRoomDismiss();                       // 0x31 0x28
  void SendRoomBattleStart();                   // 0x31 0x29
  void SendRoomConfirm(uint8_t slot);           // 0x31 0x2C
  void SendRoomUnconfirm(uint8_t slot);         // 0x31 0x2D

  // ---- contests, ships and sea zones (0x9B, 0x9C, 0xA5, 0xA6) --------------
  void SendContestRequest(uint8_t subCode, std::string_view payload);
  void SendCheckpointMapClick();  // 0x9B 0x2A: the right button on the checkpoint map
  // 0x9B 0x39: the debug jump of a GM to a map and point.
  void SendJumpTo(uint16_t map, uint16_t x, uint16_t y);
  void SendContestMapNpcClick();  // 0x31 0x61: an NPC clicked on the contest map
  void SendBoatRequest(uint8_t subCode, std::string_view payload);
  // 0x9C 0x10: the own ship's course (heading, target, direction code).
  void SendShipCourse(uint16_t heading, uint16_t x, uint16_t y, uint8_t direction);
  // 0x9C 0x3C: the course of an NPC ship that chases the own ship.
  void SendNpcShipCourse(uint32_t npcId, uint16_t heading, uint16_t x, uint16_t y, uint8_t direction);
  // 0x9C 0x3E: an NPC ship fires at a point (elevation, then the byte 3).
  void SendNpcShipShot(uint32_t npcId, uint16_t x, uint16_t y, uint8_t elevation);
  // 0x9C 0x3F: an NPC ship's chase of the own ship starts (1) or ends (2).
  void SendNpcShipChase(uint32_t npcId, uint8_t what);
  // 0x9C 0x20 (a ship's shot) or 0x40 (an NPC ship's shot): where a reported
  // shot landed (x + k, y + k, k) and the ships near it.
  void SendShotLanding(bool npcShot, uint16_t shotId, uint16_t x, uint16_t y, uint8_t k,
                       const std::vector<uint32_t>& ships);
  // 0x98 0xA1: where the own snowball landed (x + k, y + k, k) and whom it hit.
  void SendSnowballLanding(uint16_t shotId, uint16_t x, uint16_t y, uint8_t k, uint32_t hitId);
  // 0x9C 0x2E: the own character stands on its own cell of the deck.
  void SendStandHere(uint16_t x, uint16_t y);
  // 0x9E 0x43: the own ship attacks a sea-zone fortress (its number, the own character).
  void SendAttackFortress(uint16_t number, uint32_t characterId);
  // 0x9E 0x45: a kind 8 ship touched something at the point.
  void SendShipContact(uint16_t x, uint16_t y);
  // ---- the sailing panel, crew posts and boarding (msgsender_sailing.cpp) ----
  // One crew post: the character id and the post code.
  using CrewPost = std::pair<uint32_t, uint8_t>;
  void SendInviteAboard(uint32_t characterId);                                             // 0x9C 0x0D
  void SendCrewPosts(const std::vector<CrewPost>& posts);                                  // 0x9C 0x0F
  // 0x9C 0x11: the heading confirmed on the panel (ship id, own post, angle).
  void SendPanelCourse(uint32_t shipId, uint8_t post, uint16_t angle);
  void SendSetOut(uint8_t answer);                                                         // 0x9C 0x12
  void SendRepairRoom(uint32_t shipId, uint8_t room);                                      // 0x9C 0x17
  void SendDismissGuest(uint32_t characterId);                                             // 0x9C 0x1D
  void SendBroadside(uint32_t shipId, uint8_t gun, uint8_t shell);                         // 0x9C 0x1E
  // 0x9C 0x1F: the aimed shot (ship id, gun, target, elevation, gun class).
  void SendAimedShot(uint32_t shipId, uint8_t gun, uint16_t x, uint16_t y, uint8_t elevation, uint8_t gunClass);
  void SendMeleeTarget(uint32_t shipId);                                                   // 0x9C 0x21
  void SendAnchor(uint8_t what);                                                           // 0x9C 0x28
  void SendSails(uint8_t what);                                                            // 0x9C 0x29
  void SendRowing(uint8_t what);                                                           // 0x9C 0x2A
  void SendAidTarget(uint32_t shipId);                                                     // 0x9C 0x2B
  void SendLanding(uint16_t x, uint16_t y);                                                // 0x9C 0x34
  // ---- docks, the shipyard and the sea headquarters (msgsender_docks.cpp) ----
  // One supply row of an order: the row 1..8 and the amount.
  using SupplyRow = std::pair<uint8_t, uint16_t>;
  // One facility of a sea-zone layout: type code, anchor x, y, durability.
  struct SeaZoneFacility {
    uint8_t Type = 0;
    uint16_t X = 0, Y = 0;
    int32_t Value = 0;
  };
  void SendNewShip(uint8_t kind, std::string_view name);                                   // 0x9C 0x01
  void SendYardHire(uint32_t workerId, uint8_t yardNo, uint8_t partId, uint32_t salary);   // 0x9C 0x02
  void SendHireAnswer(uint32_t captainId, uint8_t yardNo, uint8_t answer, uint8_t offerTag);  // 0x9C 0x03
  void SendPartBuilt(uint8_t yardNo, uint8_t place);                                       // 0x9C 0x04
  void SendPartDiscard(uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability);  // 0x9C 0x05
  void SendPartInstall(uint8_t yardNo, uint8_t slot, uint8_t partId, uint8_t durability);  // 0x9C 0x06
  void SendYardFinish(uint8_t yardNo);                                                     // 0x9C 0x07
  void SendRefitList();                                                                    // 0x9C 0x09
  void SendRefitShip(uint8_t row);                                                         // 0x9C 0x0A
  void SendShipOutList();                                                                  // 0x9C 0x0B
  void SendSetSail(uint8_t shipId);                                                        // 0x9C 0x0C
  void SendDepartureUnsupplied();                                                          // 0x9C 0x12
  void SendPartTakeOut(uint8_t yardNo, uint8_t slot);                                      // 0x9C 0x14
  void SendOwnShipSupplies(const std::vector<SupplyRow>& rows);                            // 0x9C 0x15
  void SendRepairList();                                                                   // 0x9C 0x16
  void SendSupplyList();                                                                   // 0x9C 0x18
  void SendSupplyShip(uint8_t shipId);                                                     // 0x9C 0x19
  void SendChosenShipSupplies(const std::vector<SupplyRow>& rows);                         // 0x9C 0x1A
  void SendSellList();                                                                     // 0x9C 0x1B
  void SendSellShip(uint8_t shipId);                                                       // 0x9C 0x1C
  void SendShipAid(const std::vector<SupplyRow>& rows, uint32_t shipId);                   // 0x9C 0x2C
  void SendRepairShip(uint8_t shipId);                                                     // 0x9C 0x2D
  void SendBuyShip(std::string_view name);                                                 // 0x9C 0x33
  void SendLoadBombs(uint8_t row);                                                         // 0x9C 0x35
  void SendConsignShip(uint8_t row, uint32_t price);                                       // 0x9C 0x41
  void SendBuyMarketShip(uint8_t shipId, std::string_view oldName, std::string_view newName);  // 0x9C 0x43
  void SendMarketShipDetails(uint8_t shipId);                                              // 0x9C 0x44
  void SendMarketClosed();                                                                 // 0x9C 0x45
  void SendSeaZoneLayout(const std::vector<SeaZoneFacility>& facilities,
                         const std::array<uint16_t, 5>& deviceCounts);                     // 0xA6 0x01
  void SendSeaZoneDeviceRequest();                                                         // 0xA6 0x02
  void SendSeaZoneUnchanged();                                                             // 0xA6 0x03
  void SendBeastStateRequest();                                                            // 0xA6 0x04
  void SendBeastFeedItems(uint16_t itemId, uint16_t count);                                // 0xA6 0x05
  void SendSeaZoneStockRequest();                                                          // 0xA6 0x06
  void SendBeastFeedMoney(uint32_t amountPerUnit);                                         // 0xA6 0x07
  void SendMsgA5(uint8_t subCode, std::string_view payload);
  void SendMsgA6(uint8_t subCode, std::string_view payload);
  // 0xa6 0x09: eaten item 1..3 taken.
  void SendEatenItem(uint8_t item);

  // ---- stalls, work, repair, lotteries, children (0xA0, 0x20, 0xA2-0xA4) ---
  void SendA0Payload(uint8_t subCode, std::string_view payload);
  void SendMsgA001(std::string_view p) { SendA0Payload(0x01, p); }
  void SendMsgA002(std::string_view p) { SendA0Payload(0x02, p); }
  // 0xA0 0x02: the radar's answer for the resource (1 apply, 2 cancel).
  void SendRadarAnswer(uint16_t resource, uint8_t answer);
  void SendMsgA003(std::string_view p) { SendA0Payload(0x03, p); }
  void SendMsgA006(std::string_view p) { SendA0Payload(0x06, p); }
  void SendMsgA007(std::string_view p) { SendA0Payload(0x07, p); }
  void SendMsgA008(std::string_view p) { SendA0Payload(0x08, p); }
  void SendMsgA00B(std::string_view p) { SendA0Payload(0x0B, p); }
  void SendMsgA00C(std::string_view p) { SendA0Payload(0x0C, p); }
  void SendMsgA00D(std::string_view p) { SendA0Payload(0x0D, p); }
  void SendMsgA00E(std::string_view p) { SendA0Payload(0x0E, p); }
  void SendMsgA00F(std::string_view p) { SendA0Payload(0x0F, p); }
  void SendMsgA010(std::string_view p) { SendA0Payload(0x10, p); }
  void SendMsgA011(std::string_view p) { SendA0Payload(0x11, p); }
  // The command practice of an advanced skill (0xA0 0x1C, no payload).
  void SendCommandPractice();
  void SendMsgA01E() { SendA0Payload(0x1E, {}); }
  // The alchemy furnace: one portion of a recipe started (0xA0 0x1D) and the
  // batch's continuation (0xA0 0x1E).
  void SendRefineStart(uint16_t recipe);
  void SendRefineContinue() { SendA0Payload(0x1E, {}); }
  // The advanced repair deal (0xA0 0x0C..0x11): the item placed with its
  // recipe number, a crystal in or out, an item given (1) or taken back (2),
  // the money offered and the decision (1 repair, 2 cancel).
  void SendRepairPlace(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe);
  void SendRepairCrystalIn(uint16_t itemId, uint16_t word, uint8_t itemByte);
  void SendRepairCrystalOut(uint16_t itemId, uint16_t word, uint8_t itemByte);
  void SendRepairGiven(uint8_t what, uint16_t itemId, uint16_t word, uint8_t itemByte);
  void SendRepairMoney(uint32_t amount);
  void SendRepairDecision(uint8_t decision);
  // Gun loading: a bullet into the gun (0xA3 0x07) or out of it (0xA3 0x08).
  void SendGunLoad(uint16_t key1, uint16_t key2, uint8_t key3);
  void SendGunUnload(uint16_t key1, uint16_t key2, uint8_t key3);
  void SendCombineInterrupted() { SendA0Payload(0x1F, {}); }  // 0xA0 0x1F
  void SendWorkRequest(uint8_t b1, uint8_t b2, uint16_t w1, uint16_t w2, uint16_t w3, uint8_t b3,
                       uint8_t code);
  void SendStallRequest(uint8_t subCode, std::string_view payload);
  // The portable stall's requests (0xA0, msgsender_portable_stall.cpp):
  // the trade-level stall's sub-code first, the timed stall's second.
  void SendStallPutIn(bool timed, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count);  // 20 / 41
  void SendStallTakeOut(bool timed, uint16_t itemId, uint16_t word, uint16_t count);                 // 21 / 42
  void SendStallPrice(bool timed, uint16_t itemId, uint16_t word, uint16_t priceItemId, uint16_t priceItemCount,
                      uint32_t money);                                                                // 22 / 43
  void SendStallSentence(bool timed, uint8_t number, std::string_view text);                          // 23 / 44
  void SendStallSetUp();                                                                              // 24
  void SendTimedStallSetUp(uint8_t carpetStyle, uint8_t figureStyle);                                 // 45
  void SendStallClose(bool timed);                                                                    // 25 / 46
  void SendStallBuy(bool timed, int32_t ownerId, uint8_t entry, uint16_t count);                      // 27 / 48
  void SendStallWithdraw(uint32_t amount);                                                            // 50
  void SendA2Payload(uint8_t subCode, std::string_view payload);
  void SendMsgA201() { SendA2Payload(0x01, {}); }
  void SendMsgA202(std::string_view p) { SendA2Payload(0x02, p); }
  void SendMsgA203(uint8_t value);
  void SendMsgA205(uint8_t which, int32_t value);
  void SendMsgA206(std::string_view p) { SendA2Payload(0x06, p); }
  void SendMsgA2(uint8_t subCode) { SendA2Payload(subCode, {}); }
  void SendMsgA20B(int32_t value);
  // The six-number lottery (msgsender_lottery.cpp). Numbers are bytes 1..49;
  // a list longer than its field is refused, a shorter one padded with 0.
  void SendLottoBuyOwn(const std::array<uint8_t, 6>& numbers);                       // 0xA2 0x15
  void SendLottoBuyComputer(uint32_t count);                                        // 0xA2 0x16, 1..65535
  void SendLottoBuyFullWheel(const std::vector<uint8_t>& numbers);                  // 0xA2 0x17
  void SendLottoBuySmartWheel(const std::vector<uint8_t>& preferred, const std::vector<uint8_t>& available);  // 0xA2 0x18
  void SendLottoBuyGroupWheel(uint8_t pick, const std::vector<uint8_t>& first, const std::vector<uint8_t>& second);  // 0xA2 0x19
  void SendLottoDrawsQuery(uint16_t first, uint16_t last);                          // 0xA2 0x1A
  void SendLottoIssueQuery(uint16_t issue);                                         // 0xA2 0x1B
  void SendLottoPrizeQuery(uint16_t issue);                                         // 0xA2 0x1D
  void SendMsgA3(uint8_t subCode, std::string_view payload);
  void SendChildRequest(uint8_t subCode, std::string_view payload);

  // ---- rewards: the item exchange and the card sets ---------------------------
  void SendItemExchangeUnit(uint16_t exchangeId);           // 0x96 0x0F: one unit exchanged
  void SendCardSetClaim(uint16_t setId);                    // 0x0C 0x04: a completed set's reward
  void SendCardInsert(uint16_t setId, uint8_t cardNumber);  // 0x0C 0x05: a card put into a set
  void SendWordTradeInvite(uint32_t playerId);              // 0xA2 0x05: ask that player for a word trade
  // ---- code 0xC1: daily reward, assistant entry, sparring ------------------
  void SendDailyRewardClaim();                             // 0xC1 0x04 0x02
  // 0xC1 0x06 list: the exchange list (1) or the shop catalogue (2) of the own role.
  void SendSyncListRequest(uint8_t list);
  // 0x94 0x11: watch the auctions for the item (0 cancels the last look-up).
  void SendAuctionLookUp(uint16_t itemId);
  // 0x9E 0x57: hunt the player with the hunting item (id, second word, byte).
  void SendHuntRequest(int64_t playerId, uint16_t itemId, uint16_t word, uint8_t itemByte);
  // 0xA3 0x0E: look for the player with the search item of that byte.
  void SendFindPerson(int64_t playerId, uint8_t itemByte);
  // 0x9E 0x50: a pill of the timed item effects (its id, second word, byte).
  void SendEffectPill(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // 0xC1 0x03 0x03: the fixed value, the entry, a serial for kind 3 (else 0).
  void SendAssistantEntry(uint8_t kind, uint16_t entry);
  // 0xC1 0x03 0x02: travel to the assistant's place (its index, map, x, y).
  void SendMoveTo(int32_t index, uint16_t map, int32_t x, int32_t y);
  void SendSparChallenge(int64_t target);                  // 0xC1 0x07 0x01; nothing for id 0
  void SendSparAnswer(int64_t id, uint8_t answer);         // 0xC1 0x07 0x02; nothing for id 0
  // The collection backpack: top the list up with this many free places
  // (0xC1 0x01 0x03), collect the entry of that key and number (0xC1 0x01 0x02).
  void SendBackRefresh(uint8_t freePlaces);
  void SendBackCollect(uint32_t key, uint8_t entry);
  // The fixed value of the assistant-entry request.
  static constexpr int32_t kAssistantEntryValue = 0x3C1A5E77;

  // ---- battle loading reports (0xD2, 0xD9, 0xDA, 0xDB, 0xE3, 0xE7, 0xEE) ----
  // One cell of a battle report: row, column.
  struct BattleCellRef {
    uint8_t Row = 0, Col = 0;
  };
  // One side-2 fighter of the roster report: its id and its cell.
  struct BattleRosterRef {
    int32_t FighterId = 0;
    uint8_t Row = 0, Col = 0;
  };
  // 0xD2: the battle number (zero-extended to 32 bits) and the grid's cell count per line.
  void SendBattleGridReport(uint16_t battleNumber, uint8_t cellsPerLine);
  // 0xD9: the battle number and the listed cells (at most 63,001).
  void SendBattleCellReport(uint16_t battleNumber, std::span<const BattleCellRef> cells);
  // 0xDA: the count (u16) and, per side-2 fighter, its id and cell.
  void SendBattleRosterReport(std::span<const BattleRosterRef> fighters);
  void SendBattleLoadReport(uint8_t load);  // 0xDB
  // 0xE3: a fighter's id, cell and facing.
  void SendBattlePositionReport(int32_t fighterId, uint8_t row, uint8_t col, uint8_t facing);
  void SendBattleFacingReport(int32_t fighterId, uint8_t facing);  // 0xE7
  void SendBattleReadyReport();                                    // 0xEE
  // 0xD8 (an action lands) and 0xDF (a further beat): the hit list of an
  // action: the acting fighter's id, the count and the hit fighters' ids
  // (each already combined with the battle's keys), then a serial.
  void SendBattleHitList(uint8_t kind, uint32_t actor, uint8_t count, std::span<const uint32_t> targets);

  // ---- battle commands: walks, actions, arrays, pick-up, escape, results -------------
  // 0xD3: the own walk's target cell, the tick, then the move mode when not 0.
  void SendBattleWalk(uint8_t row, uint8_t col, uint32_t tick, uint8_t moveMode);
  // 0xD4: a driven side-2 fighter's walk: its id, destination, the tick,
  // then its jump byte when not 0.
  void SendBattleNpcWalk(int32_t fighterId, uint8_t destRow, uint8_t destCol, uint32_t tick, uint8_t moveExtra);
  // 0xD1 0x09: a walk of battle mode 19: the fighter's id, cell (16 bits
  // each) and facing.
  void SendWorldBattleStep(int32_t fighterId, uint16_t row, uint16_t col, uint8_t facing);
  void SendBattleCampReport(int32_t fighterId, uint8_t camp);      // 0xD6
  void SendBattleActionCode(int32_t fighterId, uint8_t actionCode);  // 0xDE: id, code, serial
  void SendBattleAutoFightOff();                                    // 0xE2
  void SendBattlePickUp(uint8_t row, uint8_t col);                  // 0xE4
  // 0xE5 or 0xE6: the result code as the caller keyed it, a serial, and
  // the outcome's check word (by which the server knows the report as this
  // battle's and this character's); other kinds raise a range error.
  void SendBattleResult(uint8_t kind, uint8_t keyedCode, uint16_t checkWord);
  // 0xE8: the state byte, then the ids of the array's members (at most 250).
  void SendBattleArrayWorking(uint8_t state, std::span<const int32_t> members);
  void SendBattlePlacedArray(int32_t placedArray);  // 0xEC
  void SendBattleLagReport(uint8_t lagPeak);        // 0xED
  void SendBattleEscape();                          // 0xF9
  // 0xEC: the own formation switched (formation id, then the byte 1; id 0
  // switches it off).
  void SendBattleFormation(int32_t formationId);
  // The field objects and areas of the headquarters and mode-8 battles:
  // 0xF1 the object and the fighter it hit (target 0: none; then only the
  // id and the serial go), 0xF2 the objects an attack takes (a fighter's
  // id, then the object ids; at most 1501), 0xF2 in its cell form (the own
  // id, then the hit area's column and row as words), 0xF3 an object's
  // three marks (bare: the code alone), 0xF6 the areas an attack takes (at
  // most 6).
  void SendBattleObjectHit(int32_t objectId, int32_t targetId);
  void SendBattleObjectTargets(int32_t fighterId, std::span<const int32_t> objectIds);
  void SendBattleAreaCell(int32_t fighterId, uint16_t col, uint16_t row);
  void SendBattleObjectMarks(int32_t objectId, uint8_t markA, uint8_t markB, uint8_t markC);
  void SendBattleObjectMarksBare();
  void SendBattleAreaTargets(int32_t fighterId, std::span<const int32_t> areaIds);

  // ---- battle action requests (0xD7 and the mode-15 and mode-19 forms) ----------------
  // The 0xD7 payload: the acting fighter's id, its action kind and level,
  // the effect id and kind, the target cell, the aimed cell (already keyed
  // by the caller where the rule asks it), the facing, the reserved item
  // (id, word, state), then a serial and the effect level.
  struct BattleActionFields {
    int32_t FighterId = 0;
    uint8_t ActionKind = 0, ActionLevel = 0;
    int32_t EffectId = 0;
    uint8_t EffectKind = 0;
    uint8_t TargetRow = 0, TargetCol = 0;
    uint8_t AimRow = 0, AimCol = 0;
    uint8_t Direction = 0;
    uint16_t ItemId = 0, ItemWord = 0;
    uint8_t ItemState = 0;
    uint16_t EffectLevel = 0;
  };
  void SendBattleAction(const BattleActionFields& a);  // 0xD7, 27 bytes
  // 0x9B 0x26: the siege strike of battle mode 15 at the target cell.
  void SendSiegeStrike(uint8_t targetRow, uint8_t targetCol);
  // 0xD1 0x0A: a war-mode action of battle mode 19: id, area cell (16 bits
  // each), facing.
  void SendWorldBattleWarAction(int32_t fighterId, uint16_t areaRow, uint16_t areaCol, uint8_t facing);
  // 0xD1 0x07: a martial art of battle mode 19: id, the art (effect id div
  // 100), target and area cells (16 bits each).
  void SendWorldBattleArt(int32_t fighterId, uint16_t art, uint16_t targetRow, uint16_t targetCol, uint16_t areaRow,
                          uint16_t areaCol);
  // 0xD1 0x06: the option (1..6) of the chosen war skill of battle mode 19,
  // its id and the own character's id.
  void SendWarSkillOption(uint8_t option, uint16_t optionId, uint32_t ownId);
  // 0xD1 0x0E: the minimap zone clicked in battle mode 19 (4 z - 3 .. 4 z).
  void SendMinimapZone(uint8_t value);
  // The battle commands' own requests: the zone art of battle mode 15 from
  // the own cell (0x9B 0x23 row col), its hidden weapon (0x9B 0x25), the
  // exit of battle mode 13 (0x9B 0x1B), a weapon's pill effect 1..4 (0x31
  // 0x73 n) and a school weapon's (0x31 0x37 n), the setting of battle mode
  // 26 (0x31 0x97 value) and its gate (0x31 0x98).
  void SendZoneArt(uint8_t row, uint8_t col);
  void SendZoneHiddenWeapon();
  void SendZoneExit();
  void SendBattlePillEffect(uint8_t effect);
  void SendBattleSchoolPillEffect(uint8_t effect);
  void SendBattlePeaceChoice(uint8_t value);
  void SendBattleGateRequest();

  // ---- answers of the ring pair and the summons (0x9B 0x34, 0x9B 0x36) ------
  // The ring pair answer: the asker, 1 yes or 2 no, the offered ring's item
  // number.
  void SendRingAnswer(uint32_t asker, uint8_t answer, uint16_t ring);
  // The summons answer: the summoner, 1 yes, 2 no or 3 busy.
  void SendSummonsAnswer(uint32_t summoner, uint8_t answer);
  // The summons a carried or worn ring of the pair asks for: the ring's id,
  // data word and data byte.
  void SendSummonAsk(uint16_t ring, uint16_t word, uint8_t ringByte);  // 0x9B 0x35
  // ---- requests the server makes the client send (code 50 sub-codes) --------
  void SendServerRequest53();    // 0x53 0x14 (sub-code 26)
  void SendServerRequest12();    // 0x12 0xF2 (sub-code 27)
  void SendServerParty();        // 0x26 "QN82RTHV": a party of that fixed name (sub-code 28)
  void SendServerRequest16();    // 0x16 0x00 (sub-code 29)
  void SendBattleFieldReport();  // 0x31 0x09 0x05 (sub-code 91, command 3)

  // ---- NPC services (msgsender_npcservice.cpp) ------------------------------
  // The NPC services' plain requests, whose meaning is the server's: 0x31
  // and a sub-code, without fields, with one or two bytes, with a weapon serial (16
  // bits) or with a byte and a character id (32 bits); 0xD1 and a sub-code,
  // without fields or with one byte.
  void SendNpcRequest31(uint8_t subCode);
  void SendNpcRequest31(uint8_t subCode, uint8_t value);
  void SendNpcRequest31(uint8_t subCode, uint8_t value, uint8_t value2);
  void SendNpcRequest31Serial(uint8_t subCode, uint16_t serial);
  void SendNpcRequest31Id(uint8_t subCode, uint8_t value, uint32_t id);
  // 0x31 0xAE 0x03: a character id, a value and a count.
  void SendMsg31AE03(uint32_t characterId, int32_t value, uint16_t count);
  void SendNpcRequestD1(uint8_t subCode);
  void SendNpcRequestD1(uint8_t subCode, uint8_t value);
  void SendMsg3B();                      // 0x3B: the post office's work
  void SendProposal(int32_t playerId);   // 0x8A 0x06: propose to that player

  // ---- answers to lists and prompts (msgsender_answers.cpp) -----------------
  void SendExchangePurchase(uint16_t itemId);                                 // 0x31 0x3E
  void SendCrystalliseWeapon(uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0x9B 0x3E
  // 0xA3 0x12: the fixed item 58239, 0, 200, then the exchange kind 3..29.
  void SendToolGroupExchange(uint8_t kind);
  void SendItemRemoval(uint16_t itemId, uint16_t quantity);                   // 0x31 0x5D
  void SendFeed(uint16_t itemId, uint16_t quantity);                          // 0x9B 0x40
  void SendMaterialDeposit(uint16_t itemId, uint16_t quantity);               // 0x31 0x6A 0x00
  void SendMemoryPointSave(uint8_t point);                                    // 0x99 0x1F
  void SendMemoryPointGo(uint8_t point);                                      // 0x99 0x20
  void SendIslandTravel(uint8_t island);                                      // 0x31 0x48
  void SendSparInvitation(int64_t playerId, bool group);                      // 0x9B 0x14 / 0x9B 0x17
  void SendSparWithdrawal(bool group);                                        // 0x9B 0x16 / 0x9B 0x19
  void SendSchoolMerge(int64_t schoolId);                                     // 0x9E 0x3A
  void SendSchoolMergeAnswer(bool accept);                                    // 0x9E 0x3B 1 / 2
  void SendTreasureChoice(uint8_t choice);                                    // 0x9B 0x38
  void SendPokePrize(uint16_t itemId);                                        // 0x31 0x45
  void SendStorageBoxOpen(uint8_t box);                                       // 0x31 0x7A
  // 0x31 0x78: take one piece (the last field the byte 1) or a quantity (a word).
  void SendStorageBoxTakeOne(uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte);
  void SendStorageBoxTake(uint8_t box, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t quantity);
  // 0x01 0x01: the legal name and the identity-card number, each text16.
  void SendRealNameRegistration(std::string_view name, std::string_view number);
  // ---- received list pages (msgsender_listpages.cpp) -------------------------
  void SendSectExpelApprentice(int32_t playerId);  // 0x99 "*": expel that apprentice
  // 0xA1 0x12: take pieces of a sect store item (id, data word, data byte).
  void SendSectStoreTake(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count);
  void SendSectStoreList();                   // 0xA1 0x13: the sect store's list
  void SendSectPardon(int32_t playerId);      // 0xA1 0x0F: pardon that member
  void SendSectExpelVote(int32_t playerId);   // 0xA1 0x23: vote to expel that member
  void SendSectPunishConfirm();               // 0xA1 0x05: carry out the punishment list
  void SendChildGuardian(uint8_t guardian);   // 0xA4 0x04: 1 father, 2 mother, 3 the system
  // 0x31 0xA2: a life-skill book used on a skill (three bytes naming the
  // skill, as the book asks for them, then the book's item id).
  void SendLifeSkillBook(uint8_t skill, uint8_t tier, uint8_t group, uint16_t book);

  // ---- answers to late prompts and lists (msgsender_prompt_answers.cpp) -----
  void SendPrizeExchange(uint16_t row, uint16_t quantity);                // 0x31 0xC5: row counted from 1
  void SendRename(uint16_t itemId, std::string_view name);                // 0x31 0x3B: the name to the end
  void SendDeityOffering(uint16_t itemId, uint8_t slot);                  // 0x31 0x8D
  void SendDeityFlowers(uint8_t slot);                                    // 0x31 0x8E 37185
  void SendDeityEntrust(uint8_t slot);                                    // 0x31 0x94 0x01
  void SendDeityRecall(uint8_t slot);                                     // 0x31 0x94 0x02
  void SendDeitySendAway(uint8_t slot);                                   // 0x31 0x95
  void SendDeityItem(uint16_t itemId, uint8_t slot);                      // 0x31 0xAC: 37284 or 37338
  void SendEquipmentUpgrade(uint16_t usedItemId, uint16_t itemId, uint16_t word, uint8_t itemByte);  // 0xA3 0x15
  void SendAncientWeaponAttribute(uint16_t weaponWord, uint8_t attributeKind);  // 0x31 0x72 .. 44097
  void SendGroupItem(uint16_t itemId, uint16_t word, uint8_t itemByte);   // 0x9F 0x36
  void SendInnerPillTake(uint8_t row);                                    // 0x31 0xAF 0x01
  void SendInnerPillConvert(uint8_t target);                              // 0x31 0xAF 0x07
  void SendTokenEffectQuery(uint8_t row);                                 // 0x31 0xBD
  void SendExchangeItemTarget(uint16_t usedItemId, uint8_t row);          // 0xA2 0x33
  void SendConfessionCheer(int32_t confessionId);                         // 0x31 0xAA 0x05; a negative id is refused
  void SendPlayTimeQuery();                                               // 0x31 0x85
  void SendStudyTimeQuery();                                              // 0x31 0xB5
  void SendRoleDeletionCancel();                                          // 0x31 0xC3
  // 0x9F 0x3A 0x03: delete a light-shadow; ids above 65535 do not fit the
  // 16-bit field and are refused (range error, nothing sent).
  static constexpr uint32_t kMaxLightShadowId = 0xFFFF;
  void SendLightShadowDelete(uint32_t lightShadowId);

  // ---- the slot machines: the prize-group choice, the ring machines, the
  // treasure boxes and the ticket slot machine ----
  void SendLabaPrizeGroups(const std::array<uint16_t, 9>& itemIds);  // 0x31 0x3F: A, then B, then C
  void SendLabaSpin();                                                // 0x31 0x40
  void SendLabaTakePrize();                                           // 0x31 0x41 0x03
  void SendLabaClose();                                               // 0x31 0x42
  void SendOnlineLabaSpin();                                          // 0x31 0x80
  void SendOnlineLabaPlayAgain();                                     // 0x31 0x81
  void SendOnlineLabaClose();                                         // 0x31 0x82
  // 0x31 0x7F, 0x99, 0x83 or 0xB1 for the box pop-up's kind 0..3; other
  // kinds send nothing.
  void SendBoxPopupFinished(uint8_t kind);
  void SendBoxOpenNext();                                             // 0x31 0x99
  void SendBoxSpinOne();                                              // 0x31 0xA3
  void SendBoxSpinAll();                                              // 0x31 0x9A
  void SendBoxOpenAgain();                                            // 0x31 0x9B
  void SendBoxRaiseStake();                                           // 0x31 0x9D
  void SendBoxFinished();                                             // 0x31 0x9C
  void SendLabaBonusMachinePull();                                    // 0x31 0x88
  void SendLuckyLabaPull();                                           // 0x31 0xB7
  void SendTicketLabaTicketPull(uint16_t ticketId);                   // 0xA2 0x32
  void SendPokeCell(uint16_t gameNo, uint32_t boardSerial, uint8_t column, uint8_t row);  // 0x31 0x46
  void SendPokeLeave();                                                                 // 0x31 0x47
  // 0xA2 0x1C: the lotto prize claim: the issue, the claim choice (1..6)
  // and the 1-based option of each of the four tiers.
  void SendLottoExchange(uint16_t issue, uint8_t claimChoice, const std::array<uint8_t, 4>& options);

  // ---- seasonal events: the quiz contest and the zodiac guessing (msgsender_seasonal.cpp)
  void SendQuizContestAnswer(uint8_t answer);                 // 0x31 0x09: row 1..4, 11 for none
  void SendQuizContestQuit();                                  // 0x31 0x20
  void SendQuizScoreInquiry();                                 // 0x31 0x0A
  void SendQuizPrizeExchange(uint16_t cost, uint16_t quantity);  // 0x31 0x0B
  void SendZodiacSign(uint8_t sign);                           // 0x31 0xC0 0x01: 1..12, 0 for none

  // ---- organisation windows, holy beasts and guardian gods (msgsender_holy.cpp)
  void SendFeedingAmountQuery();  // 0x21: the holy beast's feeding amount per unit
  // 0x22: items fed to the holy beast of the current map (item id, count).
  void SendHolyBeastFeed(uint16_t itemId, uint16_t count);
  // 0x20: the money of one feeding unit, 1..10000 (another amount raises
  // the range error).
  void SendHolyBeastFeedingUnit(int32_t amount);
  void SendGuardianFollow(uint8_t god);          // 0x31 0x8F: god 1 or 2 follows the player
  void SendGuardianDismiss(uint8_t god);         // 0x31 0x90
  void SendGuardianPossession(uint8_t god);      // 0x31 0x91
  void SendGuardianPossessionEnd();              // 0x31 0x92
  // 0x31 0x93: the god, then the points for attributes 1..6 (a byte each).
  void SendGuardianPoints(uint8_t god, std::span<const uint8_t, 6> points);

  // ---- the child care windows and the children menu (msgsender_children.cpp): 0xA4
  // One item of a child request: id, count and kind byte (5 bytes each).
  struct ChildItemRef {
    uint16_t ItemId = 0;
    uint16_t Count = 0;
    uint8_t Kind = 0;
  };
  void SendChildStore(const std::vector<ChildItemRef>& items);    // 0xA4 0x08: onto the child
  void SendChildTakeOut(const std::vector<ChildItemRef>& items);  // 0xA4 0x09: out of the child
  void SendChildEquip(const ChildItemRef& item, uint8_t slotKind);    // 0xA4 0x0A
  void SendChildUnequip(const ChildItemRef& item, uint8_t slotKind);  // 0xA4 0x0B
  void SendChildRename(std::string_view name);                      // 0xA4 0x0C: raw text
  void SendChildSkillList();                                        // 0xA4 0x0D
  // 0xA4 0x0F: the market scene and the sale list; the count is one byte, a
  // longer list is refused.
  void SendChildSell(uint16_t marketScene, const std::vector<ChildItemRef>& items);
  void SendChildKeptResources(const std::array<uint16_t, 10>& ids);  // 0xA4 0x12
  void SendChildPickList(const std::array<uint16_t, 10>& ids);       // 0xA4 0x13
  void SendChildNanny(uint32_t spouseId);                            // 0xA4 0x16
  void SendChildKeepMode(uint8_t mode);                              // 0xA4 0x19: 1 all, 2 the list
  void SendChildPickMode(uint8_t mode);                              // 0xA4 0x1A: 1 all, 2 the list
  // ---- the headquarters talks: encounter answers and the end of a battle
  // story's time (msgsender_hqtalk.cpp)
  void SendEncounterAnswer(uint8_t choice);   // 0x36: choice 1..4
  void SendStoryTimeUp(uint8_t event);        // 0x9B 0x1C 0x02: the event 1..10

  // ---- item actions: dropping, recycling, the promotion, the belt bag, the
  // treasure map, repair boxes and the workshop (msgsender_itemactions.cpp)
  struct DroppedItem {
    uint16_t Id = 0, Word = 0;
    uint8_t Byte = 0;
    uint16_t X = 0, Y = 0;
  };
  // An item as the requests name it: its id, its second word (a count for
  // the belt bag's entries) and its byte.
  struct ItemEntry {
    uint16_t Id = 0, Word = 0;
    uint8_t Byte = 0;
  };
  struct CountedItem {
    ItemEntry Item;
    uint16_t Count = 0;
  };
  // One nine-byte record per dropped slot (none: the bare code).
  void SendDropItems(const std::vector<DroppedItem>& items);  // 0x0D
  // "#" and one seven-byte record per kind; an empty list sends nothing.
  void SendRecycleItems(const std::vector<CountedItem>& items);  // 0x99 0x23
  void SendReferrerAccount(uint32_t number);                      // 0x8A 0x10
  void SendBonusExchange(uint8_t option);                         // 0x8A 0x11: 1..3
  // The referrer's name, cut to 16 bytes on a character boundary.
  void SendReferrerName(std::string_view name);                   // 0x31 0x3C
  // 0x98 100, 101 or 102 (packs of modes 5, 6 and 7) with the 1-based row.
  void SendGiftPackChoice(uint8_t subCode, uint8_t row);
  void SendTreasureDig(uint16_t id, uint16_t word, uint8_t itemByte);  // 0x98 0x09
  void SendBeltBagContentsQuery();                                     // 0x98 0xAF
  // The selected entries (id, count, item byte): stored (0xAD) or taken
  // out (0xAE); an empty selection sends nothing.
  void SendBeltBagStore(const std::vector<ItemEntry>& entries);    // 0x98 0xAD
  void SendBeltBagTakeOut(const std::vector<ItemEntry>& entries);  // 0x98 0xAE
  // The box, 0, its uses left, then (id, word, byte) per item to repair.
  void SendRepairItems(uint16_t box, uint8_t uses, const std::vector<ItemEntry>& items);  // 0x9B 0x1D
  // The cultivated weapons' choices: the class of a weapon to make (1..6),
  // an attribute raised (its kind, the list's context), the burst
  // attribute's martial art (the art, the context) of a cultivated or an
  // attribute weapon, and an attribute forgotten (the weapon's word, kind).
  void SendWeaponClassChoice(uint8_t weaponClass);                  // 0x31 0x35
  void SendWeaponAttributeRaise(uint8_t kind, uint16_t context);    // 0x31 0x36
  void SendBurstArt(uint16_t art, uint16_t context);                 // 0x31 0x38
  void SendAttributeWeaponBurstArt(uint16_t art, uint16_t context);  // 0x31 0x74
  void SendForgetAttribute(uint16_t weaponWord, uint16_t kind);      // 0x31 0x76
  void SendHolyBeastUpgrade();                                                                // 0x9B 0x1F 0x03
  void SendHolyBeastQuery();                                                                  // 0x9B 0x21
  void SendNecklaceUpgrade(uint16_t necklace, uint16_t necklaceWord, uint8_t necklaceByte, uint16_t stone,
                           uint16_t stoneWord, uint8_t stoneByte);  // 0x96 0xC8
  // The exchange prizes: the row of the first prize list, then the row of
  // the second one.
  void SendPrizeExchangeRow(uint8_t row);  // 0x31 0x32
  void SendSecondPrizeRow(uint8_t row);    // 0x31 0x34
  // A piece of equipment (id, word, byte) picked in the shared window: its
  // repair (trailer 1: the NPC's service, 2: the repair item), a hole
  // drilled, a set stone knocked out or an upgrade (each with the id of the
  // item that opened the choice); the item-use lists' drilling by the
  // item's class or its group, and the swap of a grouped piece.
  void SendEquipRepair(uint16_t id, uint16_t word, uint8_t itemByte, uint8_t trailer);      // 0x9F 0x39
  void SendEquipDrill(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind);         // 0x31 0xBB 0x01
  void SendEquipStoneRemove(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t kind);   // 0x31 0xBB 0x02
  void SendEquipUpgrade(uint16_t kind, uint16_t id, uint16_t word, uint8_t itemByte);       // 0x31 0xBF
  void SendItemDrill(uint16_t id, uint16_t word, uint8_t itemByte);                          // 0x9E 0x51
  void SendGroupItemDrill(uint16_t id, uint16_t word, uint8_t itemByte);                     // 0x31 0xB8
  void SendGroupItemSwap(uint8_t group, uint16_t id, uint16_t word, uint8_t itemByte);       // 0x31 0xB9
  // The material doubled by the doubling item.
  void SendDoubleMaterial(uint16_t itemId);  // 0x9E 0x4F
  // The owl's errand: 1..3 the resource it looks for, 4 called back.
  void SendOwlErrand(uint8_t errand);  // 0x9E 0x33
  // A book bound into a treasured book, or restored, with the binding item
  // in use (id, word, byte).
  void SendTreasureBookBind(uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte);  // 0x9E 0x53
  void SendBookRestore(uint16_t book, uint16_t id, uint16_t word, uint8_t itemByte);       // 0x9E 0x54
  // A book bound from fragments: kind 1 a secret book, 2 a treasured book
  // (with five copies of its secret book), and the book's item id.
  void SendBookBind(uint8_t kind, uint32_t book);  // 0xA3 0x13

  // ---- the command panel's target picks (msgsender_answers.cpp) -------------
  // 0x33: the ring question to a character: its id, then the ring item.
  void SendRingQuestion(int32_t characterId, uint16_t itemId);
  // 0xC1 0x07 0x01: a sparring that costs a sparring card, to that
  // character; nothing for id 0.
  void SendSparCardRequest(int32_t characterId);

  // ---- advanced-skill practice and the camp-fire barbecue (msgsender_skillobj.cpp) ----
  void SendBookPractice(uint8_t group, uint8_t kind);         // 0xA0 0x06: one step with a practice book
  void SendWorkSkillPractice(uint8_t index, uint8_t tier);    // 0x9E 0x31: a work-skill practice item
  void SendWorkSkillPracticeStep(uint8_t index);              // 0x9E 0x30: the next step of it
  void SendSkillItemPractice(uint16_t itemId);                // 0x9E 0x59: a skill practice item
  void SendSkillItemPracticeStep(uint8_t itemLowByte);        // 0x9E 0x58: the next step of it
  void SendLeaveBarbecue();                                   // 0x98 0x13
  void SendTakeFromGrill(uint32_t fireId, uint16_t itemId);   // 0x98 0x15: an item off the grill
  // 0x9E 0x2B 0x01 authorise, 0x02 withdraw: the name as typed.
  void SendAuthoriseName(uint8_t action, std::string_view name);
  void SendStoreItem(uint32_t itemKey, uint16_t amount);                       // 0x9E 0x29
  void SendStorePlaceItem(uint32_t place, uint32_t itemKey, uint16_t amount);  // 0x9E 0x2E
  void SendMakeWish(uint8_t light);                                            // 0x9E 0x3F: a wish on a light
  // 0xA0 0x01: the resource a prospecting tool looks for; without a tool
  // (id 0) the request carries nothing.
  void SendProspectResource(uint16_t toolId, uint16_t toolWord, uint8_t toolByte, uint16_t resource);
  // 0xA0 0x08: a crafted piece taken apart by the recipe that made it.
  void SendRestoreItem(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t recipe);

 private:
  Outlet outlet_;
};

// The message builder of the login and game stages (null outside them).
extern Tqm_MsgSender* qm_MsgSender;

