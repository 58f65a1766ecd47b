/*
 * Plays one seat of a four-player climbing card game: server messages set the state, clicks become
 * requests, and the table is drawn from the result. HandleMessage moves State through 1 (shuffle),
 * 5 (cut card), 3 (play) and 4 (result), while Step alone goes from 5 to 2 (deal) by time.
 * PlayClick only sends the chosen cards; they leave the hand when the play comes back to
 * ReceivePlay. LastKind, LastRank and LastSuit hold the play to beat, and LastPlayerId tells who
 * made it. Ending the table can free the object, so that call stands last or is followed only by
 * code that uses no member.
 */
#include "features/minigames/pya_poker.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The middle of each seat's played cards relative to the table's corner, own seat first; Draw
// subtracts half the width of the row.
constexpr std::array<std::array<int32_t, 2>, 4> kPokerTablePoint{{{267, 254}, {391, 196}, {267, 108}, {144, 196}}};

// Code 0 stands for no card, so a byte outside 1..52 is neither drawn nor taken into the hand.
uint8_t PokerCardCode(uint8_t b) { return b >= 1 && b <= 52 ? b : 0; }

// The picture's rows are not in suit order: clubs (1) are in the third row, diamonds (2) in the
// first. Rank 3 of clubs at scale 1 gives {136, 180, 204, 270}; scale 2 fits the picture with
// doubled faces.
TRect PokerFace(uint8_t card, int scale) {
  static constexpr std::array<int32_t, 5> kRowTop{0, 180, 0, 90, 270};
  const int32_t left = 68 * (TPya_Poker::RankOf(card) - 1) * scale;
  const int32_t top = kRowTop[TPya_Poker::SuitOf(card)] * scale;
  return {left, top, left + 68 * scale, top + 90 * scale};
}

// Selection sort by rank (ace first), equal ranks by suit.
void SortPokerHand(std::vector<uint8_t>& cards) {
  // CheckPlay relies on this order: equal ranks become neighbours, and the first and last cards
  // are the ends of a run.
  const auto before = [](uint8_t a, uint8_t b) {
    const int ra = TPya_Poker::RankOf(a), rb = TPya_Poker::RankOf(b);
    return ra != rb ? ra < rb : TPya_Poker::SuitOf(a) < TPya_Poker::SuitOf(b);
  };
  for (size_t i = 0; i < cards.size(); ++i) {
    size_t low = i;
    for (size_t j = i + 1; j < cards.size(); ++j) {
      if (before(cards[j], cards[low])) low = j;
    }
    std::swap(cards[i], cards[low]);
  }
}

}  // namespace

TPya_Poker::TPya_Poker() {
  const std::unique_ptr<Tqm_MrgFile> archive = OpenPyaGameArchive();
  Tqm_MrgFile* a = archive.get();
  play_ = MakeTableButton(a, SimplifiedEntry("Btn_pork"), kX + 164, kY + 438, 55, 34, [this] { PlayClick(); });
  pass_ = MakeTableButton(a, "Btn_pass", kX + 224, kY + 438, 55, 34, [this] { PassClick(); });
  clear_ = MakeTableButton(a, SimplifiedEntry("Btn_Rec"), kX + 284, kY + 438, 55, 34, [this] { ClearClick(); });
  leave_ = MakeTableButton(a, SimplifiedEntry("Btn_bleave"), kX + 344, kY + 438, 55, 34, [this] { LeaveClick(); });
  boxes_.Make(a, kX, kY, [this] { LeaveYes(); }, [this] { LeaveBoxVisible = false; }, [this] { ScoreAgain(); },
              [this] { ScoreOver(); });
  // Without the archive the animations stay null, which is why each use tests the pointer first.
  if (a) {
    shuffle_ = std::make_unique<TPya_Ani>(*a, "A_PWash", 12, 1);
    shuffle_->EndMode = 2;
    // Reports the end of the shuffle; HandleMessage sends the same bytes itself when there is
    // nothing to play.
    shuffle_->OnEnd = [this] { Send(189, "\x01"); };
    const auto ani = [a](const char* name, int32_t columns, uint8_t endMode) {
      auto made = std::make_unique<TPya_Ani>(*a, SimplifiedEntry(name), columns, 1);
      made->EndMode = endMode;
      return made;
    };
    Win = ani("A_win", 4, 1);
    Four = ani("A_four", 8, 4);
    Same = ani("A_same", 8, 4);
    Four2 = ani("A_four2", 53, 4);
    Same2 = ani("A_same2", 53, 4);
  }
  Arrows.Make(a);
  LayOutTableSeats(SeatRefs(Seats), kX, kY);
  Feeling = std::make_unique<TPya_Feeling>(1);
  Feeling->SetPos(kX + 416, kY + 419, 0, 0);
  Feeling->OnSelect = [this](uint8_t emote) {
    // Not while the own pass mark shows.
    if (!Feeling->Playing(1, 9)) EmoteClick(emote);
  };
  TurnClock.SetBounds(kX + 267, kY + 243, 55, 55);
  TurnClock.OnTimeUp = [this] { TimeUp(); };
  // The offset is the score box's corner plus the place inside it, which is the same spot as the
  // turn clock.
  Score.Countdown.SetBounds(kX + 82 + 185, kY + 108 + 135, 55, 55);
  // Letting the countdown run out has the same effect as the box's button for stopping.
  Score.Countdown.OnTimeUp = [this] { ScoreOver(); };
  Reset();
}

TPya_Poker::~TPya_Poker() = default;

// Names the combination and the card that ranks it. An invalid code, a count of 3, 4 or above 5,
// or cards that don't belong together give an empty play, which Beats refuses.
TPya_PokerPlay TPya_Poker::CheckPlay(const std::vector<uint8_t>& given) {
  for (uint8_t c : given) {
    if (c < 1 || c > 52) return {};
  }
  if (given.size() == 1) return {kSingle, given[0]};
  if (given.size() == 2) {
    if (RankOf(given[0]) != RankOf(given[1])) return {};
    // The higher suit represents the pair, since Beats compares suits between equal ranks.
    return {kPair, SuitOf(given[0]) > SuitOf(given[1]) ? given[0] : given[1]};
  }
  if (given.size() != 5) return {};
  // Sorts a copy, so the caller's cards keep their order.
  std::vector<uint8_t> c = given;
  SortPokerHand(c);
  const auto rank = [&](size_t i) { return RankOf(c[i]); };
  // Counts the equal ranks at each end of the sorted cards. Ranks 5 5 5 9 9 give low 3 and high 2,
  // a full house keyed by the fives; 4 8 8 8 8 gives high 4, so the last card is the key.
  size_t low = 1, high = 1;
  while (low < 5 && rank(low) == rank(0)) ++low;
  while (high < 5 && rank(4 - high) == rank(4)) ++high;
  if (low == 4) return {kFour, c[0]};
  if (high == 4) return {kFour, c[4]};
  if (low == 3 && high == 2) return {kFullHouse, c[0]};
  if (low == 2 && high == 3) return {kFullHouse, c[4]};
  uint8_t key = 0;
  // The ace sorts first, so ten to ace arrives as 1, 10, 11, 12, 13 and would fail the test for
  // consecutive ranks below.
  if (rank(0) == 1 && rank(1) == 10 && rank(2) == 11 && rank(3) == 12 && rank(4) == 13) {
    key = c[0];
  } else {
    for (size_t i = 1; i < 5; ++i) {
      if (rank(i) != rank(0) + i) return {};
    }
    // A run from 2 to 6 is keyed by its 2, every other run here by its last card: ace to five is
    // keyed by the five.
    key = rank(0) == 2 ? c[0] : c[4];
  }
  // One suit matters only once a run is found; five mixed ranks of one suit have already been
  // turned down.
  const bool flush = std::all_of(c.begin(), c.end(), [&](uint8_t x) { return SuitOf(x) == SuitOf(c[0]); });
  return {flush ? kStraightFlush : kStraight, key};
}

// Whether the play may go on top of the last one. Ranks are compared through RankKey, not by their
// face number, so lastRank must be such a key as well. A lastKind of 0 means a free lead.
bool TPya_Poker::Beats(const TPya_PokerPlay& play, uint8_t lastKind, uint8_t lastRank, uint8_t lastSuit) {
  if (play.Kind == kNone) return false;
  const uint8_t key = RankKey(RankOf(play.KeyCard)), keySuit = SuitOf(play.KeyCard);
  // Four of a kind beats every other kind except a straight flush, so it skips the test for equal
  // kinds.
  if (play.Kind == kFour) {
    if (lastKind == kStraightFlush) return false;
    return !(lastKind == kFour && key < lastRank);
  }
  if (play.Kind == kStraightFlush) {
    // A straight flush beats any other kind outright; against its own kind the rank decides, then
    // the suit.
    if (lastKind != kStraightFlush) return true;
    return !(key < lastRank || (key == lastRank && keySuit < lastSuit));
  }
  if (lastKind != 0 && play.Kind != lastKind) return false;
  if (lastRank != 0) {
    if (key < lastRank) return false;
    // For example, a nine of spades (suit 4) beats a nine of diamonds (2), but not the other way
    // round. Full houses need no suit test: one deck cannot hold two triples of the same rank.
    if (play.Kind != kFullHouse && key == lastRank && keySuit < lastSuit) return false;
  }
  return true;
}

// Clears one round only. FirstSeat, Table, Stake and the seated players stay, because the next cut
// card is counted from the previous winner's seat.
void TPya_Poker::Reset() {
  DeckLeft = 52;
  State = 0;
  // Armed again so that Step reports the end of the next deal exactly once.
  DealEndPending = true;
  LastKind = 0;
  Arrows.Stop();
  if (Win) Win->Playing = false;
  LastRank = LastSuit = 0;
  LastPlayerId = 0;
  MyTurn = false;
  PlayShowing = false;
  for (auto& seat : Seats) {
    for (auto& card : seat.Cards) card = TPya_PokerCard{};
    seat.Played.fill(0);
    seat.PlayedCount = 0;
    seat.CardsLeft = 13;
  }
  LayOutOwnCards();
  LeaveBoxVisible = false;
}

// Must run after every change to the own cards or their selection, since both drawing and clicking
// use these rectangles. Cards overlap in steps of 15 pixels, and a selected one stands 10 higher.
void TPya_Poker::LayOutOwnCards() {
  auto& cards = Seats[0].Cards;
  int last = -1;
  for (int j = 0; j < 13; ++j) {
    const int32_t x = kX + 143 + 15 * (j + 1), y = kY + 350 - (cards[static_cast<size_t>(j)].Selected ? 10 : 0);
    cards[static_cast<size_t>(j)].Rect = {x, y, x + 16, y + 90};
    if (cards[static_cast<size_t>(j)].Card) last = j;
  }
  // The last card is not covered by a neighbour, so its clickable part grows from 16 to 66 pixels.
  if (last >= 0) cards[static_cast<size_t>(last)].Rect.Right += 50;
}

void TPya_Poker::ClearSelections() {
  for (auto& card : Seats[0].Cards) card.Selected = false;
  LayOutOwnCards();
}

std::vector<uint8_t> TPya_Poker::OwnCards() const {
  std::vector<uint8_t> cards;
  for (const auto& card : Seats[0].Cards) {
    if (card.Card) cards.push_back(card.Card);
  }
  return cards;
}

void TPya_Poker::Send(uint8_t subCode, std::string_view rest) { SendTableAction(Table, subCode, rest); }

void TPya_Poker::EndTable() { EndTableGame(); }

void TPya_Poker::Step() {
  TurnClock.Tick();
  // The cut card shows for three seconds; the deal then starts within this same call.
  if (State == 5 && qm_NowTime - TimeMark > 3000) State = 2;
  if (State == 2 && DeckLeft > 0) {
    // Deals one card per call. State stays 2 at the end until the server's message 200 starts the
    // play.
    --DeckLeft;
    if (DeckLeft == 0 && DealEndPending) {
      Send(189, "\x02");
      DealEndPending = false;
    }
  }
  // TimeMark is shared with the cut card display, which works because the two belong to different
  // states.
  if (PlayShowing && qm_NowTime - TimeMark > 1000) PlayShowing = false;
  if (Score.Visible) Score.Countdown.Tick();  // may end the game: last
}

void TPya_Poker::HandleMessage(uint8_t subCode, std::string_view payload) {
  FieldReader r(payload, "climbing cards (184)");
  const auto ownId = static_cast<int32_t>(OwnManOrRoleId());
  switch (subCode) {
    case 199:
      while (r.Remaining() > 0) {
        std::array<int32_t, 4> ids{};
        for (auto& id : ids) id = r.NextI32("player id");
        const int32_t seconds = r.NextI32("turn seconds");
        const uint8_t currency = r.NextU8("currency");
        const int32_t stake = r.NextI32("stake");
        const uint8_t table = r.NextU8("table");
        // The whole record is read before this test, so skipping it leaves the reader at the start
        // of the next one.
        if (!SeatTablePlayers(SeatRefs(Seats), ids, ownId)) continue;
        FirstSeat = 1;
        TurnSeconds = seconds;
        Currency = currency;
        Stake = stake;
        Table = table;
      }
      break;
    case 200: {
      const uint8_t what = r.U8(0, "round state");
      if (what == 1) {
        Reset();
        State = 1;
        // A shuffle still running will report its own end, so nothing is started or sent here.
        if (shuffle_ && shuffle_->Playing) break;
        if (shuffle_ && shuffle_->HasFrames()) shuffle_->Start(kX + 82, kY + 108, 150, 900);
        else Send(189, "\x01");  // no shuffle picture: its end at once
      } else if (what == 2) {
        State = 3;
      } else if (what == 3) {
        EndTable();  // frees this table when no game call runs: touch nothing after it
        SendTableGameEnd();
        return;
      }
      break;
    }
    case 201:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("player id"));
        const int32_t amount = r.NextI32("amount");
        r.Skip(4, "amount high");
        // Ids that are not at the table give seat 0; their bytes have still been consumed.
        if (seat > 0) Seats[static_cast<size_t>(seat - 1)].Money = std::to_string(amount);
      }
      break;
    case 202: {
      if (shuffle_) shuffle_->Playing = false;
      const uint8_t cut = PokerCardCode(r.U8(0, "cut card"));
      CutCard = cut;
      // Counts on from the current first seat by the cut card: card 7 gives 6 % 13 % 4 = 2, so
      // first seat 1 becomes 3 and first seat 3 wraps to 1.
      if (cut != 0) FirstSeat = ((((cut - 1) % 13) % 4) + FirstSeat - 1) % 4 + 1;
      std::vector<uint8_t> hand;
      // Byte 0 was the cut card. Invalid codes are dropped rather than stored, so the hand has no
      // gaps before its empty places.
      for (size_t j = 1; j < payload.size() && hand.size() < 13; ++j) {
        const uint8_t card = PokerCardCode(static_cast<uint8_t>(payload[j]));
        if (card) hand.push_back(card);
      }
      SortPokerHand(hand);
      for (size_t j = 0; j < 13; ++j) Seats[0].Cards[j] = TPya_PokerCard{j < hand.size() ? hand[j] : uint8_t{0}, {}, false};
      LayOutOwnCards();
      Seats[0].CardsLeft = 13;
      State = 5;
      TimeMark = qm_NowTime;
      break;
    }
    case 203:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("turn id"));
        if (seat == 0) return;
        Arrows.Point(seat, kX, kY);
        MyTurn = seat == 1;
        // This depends on passes leaving LastPlayerId alone: if the turn returns and the own play
        // is still the last, nobody has beaten it.
        if (MyTurn && LastPlayerId == ownId) {
          // Everybody passed: the leader may play anything.
          LastKind = 0;
          LastRank = LastSuit = 0;
        }
        // A repeated turn message must not give the player fresh time.
        if (MyTurn && !TurnClock.Running) TurnClock.Start(TurnSeconds);
      }
      break;
    case 204: {
      const int32_t winner = TableSeatOf(Seats, r.I32(0, "winner id"));
      if (winner > 0) {
        // The winner's seat is where the next cut card starts counting.
        FirstSeat = winner;
        if (Win) {
          const auto at = TableResultAt(winner, kX, kY);
          Win->Start(at[0], at[1], 200, 2000);
        }
      }
      State = 4;
      // ShowResult gets the whole payload, because it reads the winner's id again from the start.
      ShowResult(payload);
      MyTurn = false;
      TurnClock.Stop();
      break;
    }
    case 205:
      while (r.Remaining() > 0) {
        const int32_t id = r.NextI32("player id");
        const uint8_t kind = r.NextU8("kind");
        const uint8_t variant = r.NextU8("variant");
        const uint8_t rankKey = r.NextU8("rank key");
        const uint8_t suit = r.NextU8("suit");
        const int32_t seat = TableSeatOf(Seats, id);
        if (seat == 0) return;
        ReceivePlay(seat, id, kind, variant, rankKey, suit, r.Rest(r.Position(), "played cards"));
        return;  // the cards run to the end of the message
      }
      break;
    case 206:
      ReadTableEmotes(Seats, r, [this](int32_t seat, uint8_t emote) { Feeling->Show(seat, emote); });
      break;
    default:
      break;
  }
}

void TPya_Poker::ReceivePlay(int32_t seat, int32_t id, uint8_t kind, uint8_t variant, uint8_t rankKey, uint8_t suit,
                             std::string_view cards) {
  auto& s = Seats[static_cast<size_t>(seat - 1)];
  if (seat == 1) TurnClock.Stop();
  // A pass clears only the seat's shown cards. The play to beat and its player stay, which message
  // 203 needs to recognise a free lead.
  if (kind == kPass) {
    s.Played.fill(0);
    s.PlayedCount = 0;
    Send(190, "\x04");
    Feeling->Show(seat, 9);
    return;
  }
  LastPlayerId = id;
  LastKind = kind;
  if (kind == kFour || kind == kStraightFlush) {
    // The variant picks between two banners for the same kind; each has its own place, speed and
    // left limit.
    TPya_Ani* banner = kind == kFour ? (variant != 0 ? Four.get() : Four2.get()) : (variant != 0 ? Same.get() : Same2.get());
    if (banner && variant != 0) {
      banner->LeftLimit = kX + 59;
      banner->Start(kX + 329, 132, 100, 2000);
    } else if (banner) {
      banner->LeftLimit = kX - 31;
      banner->Start(kX + 269, 120, 20, 2000);
    }
  }
  LastRank = rankKey;
  LastSuit = suit;
  s.Played.fill(0);
  uint8_t n = 0;
  for (char c : cards) {
    if (n == s.Played.size()) break;  // a play holds five cards at most
    // An invalid code is kept as 0 and still counted, so CardsLeft goes down by the number of
    // bytes received.
    s.Played[n++] = PokerCardCode(static_cast<uint8_t>(c));
  }
  if (seat == 1) {
    auto& own = Seats[0].Cards;
    for (uint8_t j = 0; j < n; ++j) {
      // The test for a nonzero card keeps a 0 in the play from matching an empty place in the
      // hand.
      auto at = std::find_if(own.begin(), own.end(), [&](const TPya_PokerCard& c) { return c.Card && c.Card == s.Played[j]; });
      if (at == own.end()) continue;
      // Closing the gap keeps the hand sorted and its empty places at the end. Whole entries move,
      // so the other cards keep their selection, but their rectangles are stale until the layout
      // below.
      std::move(at + 1, own.end(), at);
      own.back() = TPya_PokerCard{};
    }
    LayOutOwnCards();
  }
  s.PlayedCount = n;
  // Stops at 0, since the count is unsigned and would otherwise wrap to a large number of card
  // backs.
  s.CardsLeft = static_cast<uint8_t>(s.CardsLeft > n ? s.CardsLeft - n : 0);
  PlaySeat = seat;
  PlayShowing = true;
  TimeMark = qm_NowTime;
  // The answer differs when the own hand has just run out.
  Send(190, seat == 1 && s.CardsLeft == 0 ? "\x05" : "\x04");
}

// Each player takes two text lines and one amount, the winner first. Everything is cleared
// beforehand, because the loop can stop early and would leave rows of the previous round.
void TPya_Poker::ShowResult(std::string_view payload) {
  FieldReader r(payload, "climbing cards result (184)");
  Score.Visible = true;
  Score.Countdown.Start(15);
  Score.Lines.fill({});
  Score.Colours.fill(0);
  Score.Amounts.fill({});
  Score.Doubles.fill(0);
  const auto nameOf = [](int32_t id, bool* found) -> std::string {
    const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
    *found = p != nullptr;
    return p ? p->GetName() : std::string();
  };
  const auto amount = [](const char* sign, int32_t value) {
    char text[32];
    // Pads to twelve characters on the left, so \"+250\" gets eight spaces and the amounts line up
    // at the right.
    std::snprintf(text, sizeof text, "%12s", (std::string(sign) + std::to_string(value)).c_str());
    return std::string(text);
  };
  bool found = false;
  const int32_t winner = r.NextI32("winner id");
  const int32_t won = r.NextI32("winner amount");
  Score.Lines[0] = nameOf(winner, &found);
  Score.Colours[0] = 0x07FF;
  Score.Lines[1] = "获胜";
  Score.Colours[1] = 0xF800;
  Score.Amounts[0] = amount("+", won);
  // One loser's record is 4 + 1 + 1 + 4 = 10 bytes; a shorter rest is not read.
  for (size_t i = 1; i <= 3 && r.Has(10); ++i) {
    const int32_t id = r.NextI32("player id");
    const uint8_t left = r.NextU8("cards left");
    uint8_t multiplier = r.NextU8("multiplier");
    const int32_t lost = r.NextI32("amount");
    const std::string name = nameOf(id, &found);
    // An unknown player ends the list, also for the records after it.
    if (!found) break;
    Score.Lines[2 * i] = name;
    Score.Colours[2 * i] = 0x07FF;
    Score.Lines[2 * i + 1] = "剩余" + std::to_string(left) + "张";
    Score.Colours[2 * i + 1] = 0xF800;
    Score.Amounts[i] = amount("-", lost);
    int32_t halvings = 0;
    // Turns the multiplier into a number of doublings: 8 goes to 4, 2, 1 and gives 3, drawn as
    // three marks by DrawBoxes.
    while (multiplier > 1) {
      multiplier /= 2;
      ++halvings;
    }
    Score.Doubles[i] = halvings;
  }
}

void TPya_Poker::PlayClick() {
  if (!MyTurn) return;
  std::vector<uint8_t> chosen;
  for (const auto& card : Seats[0].Cards) {
    if (card.Card && card.Selected) chosen.push_back(card.Card);
  }
  if (chosen.size() > 5) {
    AddNote("错误牌组", 0);
    ClearSelections();
    return;
  }
  // The club three goes first, also when nothing is chosen.
  const std::vector<uint8_t> hand = OwnCards();
  // Code 3 is the club three. While it is in the hand, a play without it is refused, whatever was
  // chosen.
  const bool holdsClubThree = std::find(hand.begin(), hand.end(), 3) != hand.end();
  if (holdsClubThree && std::find(chosen.begin(), chosen.end(), 3) == chosen.end()) {
    AddNote("要先出梅花3", 0);
    ClearSelections();
    return;
  }
  if (chosen.empty()) return;
  if (chosen.size() == 3 || chosen.size() == 4) {
    AddNote("错误牌组", 0);
    ClearSelections();
    return;
  }
  const TPya_PokerPlay play = CheckPlay(chosen);
  // A combination that is invalid or too weak is dropped without a note, and the cards stay
  // selected for the player to change.
  if (!Beats(play, LastKind, LastRank, LastSuit)) return;
  // The request is the action byte 1, the kind, then the card codes in hand order.
  std::string rest{'\x01', static_cast<char>(play.Kind)};
  for (uint8_t c : chosen) rest.push_back(static_cast<char>(c));
  Send(190, rest);
  ClearSelections();
}

void TPya_Poker::PassClick() { Send(190, "\x02"); }

void TPya_Poker::ClearClick() { ClearSelections(); }

void TPya_Poker::LeaveClick() {
  LeaveBoxVisible = true;
  // The product is formed in 64 bits: a stake of 200,000,000 gives 2,600,000,000, which does not
  // fit in 32.
  AddNote("现在离开会损失" + std::to_string(int64_t{13} * Stake) + "两", 0);
}

void TPya_Poker::LeaveYes() {
  Send(190, "\x03");
  SendTableGameEnd();
  // Last, because the object may be gone afterwards.
  EndTable();
}

void TPya_Poker::EmoteClick(uint8_t emote) {
  Send(192, std::string(1, static_cast<char>(emote)));
  // Plays the own emote at once instead of waiting for an answer.
  Feeling->Show(1, emote);
}

void TPya_Poker::ScoreAgain() {
  Send(191, "\x02");
  Score.Visible = false;
  // A countdown left running would end the table although the player chose to stay.
  Score.Countdown.Stop();
}

void TPya_Poker::ScoreOver() {
  Send(191, "\x01");
  SendTableGameEnd();
  Score.Visible = false;
  EndTable();
}

// Acts for a player whose time ran out. Whoever leads, because nothing was played yet or the own
// play stands, gives up the lowest single card; otherwise the turn is passed.
void TPya_Poker::TimeUp() {
  if (!MyTurn) return;
  const auto ownId = static_cast<int32_t>(OwnManOrRoleId());
  if (LastPlayerId == 0 || LastPlayerId == ownId) {
    const std::vector<uint8_t> hand = OwnCards();
    if (hand.empty()) return;
    // Ordered by RankKey rather than face number. The hand is sorted, so among equal ranks the
    // lowest suit is taken.
    const uint8_t lowest = *std::min_element(hand.begin(), hand.end(), [](uint8_t a, uint8_t b) {
      return RankKey(RankOf(a)) < RankKey(RankOf(b));
    });
    Send(190, std::string{'\x01', '\x01', static_cast<char>(lowest)});
  } else {
    Send(190, "\x02");
  }
}

void TPya_Poker::CardClick(int32_t x, int32_t y) {
  if (State != 3) return;
  auto& cards = Seats[0].Cards;
  // Goes from right to left because each card is drawn over the one before it and their rectangles
  // share a pixel column; only the topmost card reacts.
  for (size_t j = cards.size(); j-- > 0;) {
    if (cards[j].Card && PointInRect(cards[j].Rect, x, y)) {
      cards[j].Selected = !cards[j].Selected;
      LayOutOwnCards();
      return;
    }
  }
}

// Clicking and drawing both take this list, so a box's button reacts only while the box is shown.
std::vector<TB_SGameBtn*> TPya_Poker::LiveButtons() const {
  std::vector<TB_SGameBtn*> buttons{play_.get(), pass_.get(), clear_.get(), leave_.get()};
  boxes_.AddLive(buttons, Score.Visible, LeaveBoxVisible);
  return buttons;
}

void TPya_Poker::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button != 0) return;
  // The first taker ends the press, so a button lying over the hand does not also select a card.
  if (PressTableButton(LiveButtons(), x, y)) return;
  if (Feeling->MouseDown(button, x, y)) return;
  CardClick(x, y);
}

void TPya_Poker::Draw(Tqm_MemSur& dest) {
  const auto put = [&](const char* name, int32_t x, int32_t y) {
    if (const Tqm_Mem8bit* p = pictures_.Picture(name)) dest.Draw(x, y, *p, true);
  };
  const auto putCard = [&](uint8_t card, int32_t x, int32_t y, bool big) {
    if (card == 0) return;
    if (const Tqm_Mem8bit* p = pictures_.Picture(big ? "F_Bpoker" : "F_poker")) dest.DrawRect(x, y, *p, PokerFace(card, big ? 2 : 1), true);
  };
  put("F_back", kX, kY);
  put("F_Desk", kX + 82, kY + 108);
  for (size_t s = 0; s < 4; ++s) {
    put("F_Head", Seats[s].PlateRect.Left, Seats[s].PlateRect.Top);
    const std::string face = TableFaceEntry(Seats[s].Face);
    if (!face.empty()) put(face.c_str(), Seats[s].HeadRect.Left, Seats[s].HeadRect.Top);
  }
  // The own seat has no branch here, since its cards are drawn separately along the bottom.
  const auto drawBacks = [&](size_t s, int n) {
    for (int j = 1; j <= n; ++j) {
      if (s == 1) put("F_porkR", kX + 439, kY + 264 - 12 * j);
      else if (s == 2) put("F_porkU", kX + 310 - 15 * j, kY + 14);
      else if (s == 3) put("F_porkL", kX + 9, kY + 127 + 12 * j);
    }
  };
  if (State == 1 || State == 5) {
    for (int k = 1; k <= (State == 1 ? 4 : 3); ++k) put("F_porkU", kX + 233, kY + 198 - k);
    if (State == 5) putCard(static_cast<uint8_t>(CutCard), kX + 233, kY + 194, false);
  } else if (State == 2) {
    // Thirteen cards make one pixel of height, so the full pile rises by 4 and sinks as the deal
    // goes on.
    for (int k = 1; k <= DeckLeft; ++k) put("F_porkU", kX + 233, kY + 198 - k / 13);
    const int dealt = 52 - DeckLeft;
    for (size_t s = 0; s < 4; ++s) {
      // The seat's place in the dealing order: with FirstSeat 3, index 2 gets 0 and index 0 gets
      // 2.
      const int order = static_cast<int>((s + 4 - static_cast<size_t>(FirstSeat - 1)) % 4);
      // Rounds up the cards dealt to this place: after 6 cards, places 0 and 1 have two and places
      // 2 and 3 have one, 6 in all.
      const int got = dealt > order ? (dealt - order + 3) / 4 : 0;
      if (s == 0) for (int j = 1; j <= got; ++j) put("F_porkU", kX + 143 + 15 * j, kY + 350);
      else drawBacks(s, got);
    }
  } else if (State == 3 || State == 4) {
    for (size_t s = 1; s < 4; ++s) drawBacks(s, Seats[s].CardsLeft);
    for (const auto& card : Seats[0].Cards) putCard(card.Card, card.Rect.Left, card.Rect.Top, false);
    if (State == 3) {
      for (size_t s = 0; s < 4; ++s) {
        const auto& seat = Seats[s];
        // The newest play is drawn at double size until Step clears PlayShowing after a second.
        const bool big = PlayShowing && PlaySeat == static_cast<int32_t>(s + 1);
        const int n = seat.PlayedCount;
        if (n == 0) continue;
        // Half the width of the row: five small cards take 68 + 4 * 14 = 124 pixels, so they start
        // 62 left of the middle.
        const int32_t start = n == 1 ? (big ? 68 : 34) : n == 2 ? (big ? 82 : 41) : (big ? 124 : 62);
        const int32_t step = big ? 28 : 14;
        const int32_t x0 = kX + kPokerTablePoint[s][0] - start, y0 = kY + kPokerTablePoint[s][1] - (big ? 50 : 0);
        for (int j = 0; j < n; ++j) putCard(seat.Played[static_cast<size_t>(j)], x0 + step * j, y0, big);
      }
    }
  }
  // The privilege display: what lies on the table.
  if (qm_Role1 && qm_Role1->PrivilegeFlag && ChineseFont) {
    static constexpr const char* kKindNames[] = {"随意", "单张", "一对", "顺子", "葫芦", "四条", "同花顺"};
    static constexpr const char* kSuitNames[] = {"无", "梅花", "方块", "红心", "黑桃"};
    // The kind and suit come from a message, so they are checked against the tables before being
    // used as an index.
    const std::string lines[] = {LastKind < std::size(kKindNames) ? kKindNames[LastKind] : "", std::to_string(LastRank),
                                 LastSuit < std::size(kSuitNames) ? kSuitNames[LastSuit] : ""};
    for (size_t i = 0; i < std::size(lines); ++i)
      ChineseFont->DrawTextToMem(20, 180 + 20 * static_cast<int32_t>(i), 0, 0xFFE0, 0x0841, 300, 15, lines[i], dest, false);
  }
  TurnClock.Draw(dest, pictures_.Picture("Str_Num"));
}

// The score box and the leave box, over the animations and the emote panel.
void TPya_Poker::DrawBoxes() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Paints on the widget canvas instead of the memory surface that Draw gets, so the boxes can
  // follow the animations.
  const auto put = [&](const char* name, int32_t x, int32_t y) {
    if (const Tqm_Mem8bit* p = pictures_.Picture(name)) canvas.DrawMem(x, y, *p, TRect{0, 0, p->Width, p->Height}, true);
  };
  if (Score.Visible) {
    const int32_t bx = kX + 82, by = kY + 108;
    put("F_desk", bx, by);
    for (size_t k = 0; k < Score.Lines.size(); ++k)
      canvas.DrawText(2, bx + 10, by + 10 + 27 * static_cast<int32_t>(k), 0, Score.Colours[k], 0, 300, 24, Score.Lines[k], true);
    // Amounts are two text lines (54 pixels) apart and start on the second one, beside each
    // player's card count.
    for (size_t i = 0; i < Score.Amounts.size(); ++i)
      canvas.DrawText(2, bx + 210, by + 37 + 54 * static_cast<int32_t>(i), 0, 0xF800, 0, 300, 24, Score.Amounts[i], true);
    for (size_t i = 1; i < 4; ++i) {
      for (int32_t k = 1; k <= Score.Doubles[i] && k <= 8; ++k) put("F_X2", bx + 94 + 26 * k, by + 37 + 54 * static_cast<int32_t>(i));
    }
    const Tqm_Mem8bit* digits = pictures_.Picture("Str_Num");
    if (Score.Countdown.Running && digits) {
      const TPya_Num::TDigits d = Score.Countdown.Layout();
      const int32_t y = Score.Countdown.Y;
      // Digits are 55 pixel cells, so a 7 is cut from 385 to 440; a negative digit means that
      // place is left blank.
      if (d.Tens >= 0) canvas.DrawMem(d.TensX, y, *digits, TRect{55 * d.Tens, 0, 55 * (d.Tens + 1), 55}, true);
      if (d.Ones >= 0) canvas.DrawMem(d.OnesX, y, *digits, TRect{55 * d.Ones, 0, 55 * (d.Ones + 1), 55}, true);
    }
  }
  if (LeaveBoxVisible) put("F_Confirm", kX + 174, kY + 198);
}

// The order is the stacking: hints and animations below, then the emote panel, the boxes, and
// their buttons on top.
void TPya_Poker::DrawWidgets() {
  DrawTableSeatHint(SeatRefs(Seats), Currency);
  if (shuffle_ && shuffle_->Playing) shuffle_->Run();
  Arrows.Run();
  for (TPya_Ani* ani : {Win.get(), Four.get(), Four2.get(), Same.get(), Same2.get()}) {
    if (ani && ani->Playing) ani->Run();
  }
  if (qm_MenuHandler) Feeling->Draw(*qm_MenuHandler);
  DrawBoxes();
  DrawTableButtons(LiveButtons());  // last: a button may end the game
}

// The payload still carries its leading kind byte, which is read only to step past it. With no
// table open, or an id not seated there, the notice gets a null seat and has just the id to go by.
void ShowPokerNotice(std::string_view payloadWithKind) {
  FieldReader r(payloadWithKind, "climbing cards notice (184)");
  r.NextU8("kind");
  const int32_t id = r.NextI32("player id");
  const uint8_t reason = r.NextU8("reason");
  const int32_t seat = MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker ? TableSeatOf(MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->Seats, id) : 0;
  ShowTableLeaveNotice(seat > 0 ? &MiniGamesState::Of(MiniGamesModule::Get()).PyaPoker->Seats[static_cast<size_t>(seat - 1)] : nullptr, id,
                       reason);
}
