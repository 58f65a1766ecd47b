// The client's one link to the game server.
//
// Tqm_Commute owns the TCP socket, takes every outgoing message (Send), paces,
// frames and scrambles them once per frame tick (FlushSendQueue, then
// SendPending), cuts the bytes the server sends into messages and keeps them
// in two parallel lists (RecvTypes, RecvPayloads) until the stage tick hands
// them to the dispatcher. The wire format itself is in protocol/qm_frame.h.
//
// Everything runs on the main thread: Poll, called once per loop iteration,
// delivers the socket's connect, read, disconnect and error events.
#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/socket.h"

// A receive error of the frame layer; the message is the system's text.
class ENetReceiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Tqm_Commute {
 public:
  using SocketHandler = platform::TcpSocket::Handler;
  using SocketErrorHandler = platform::TcpSocket::ErrorHandler;

  // A closed socket, empty queues and lists, Greeting set; the default event
  // handlers: connect sets Connected, disconnect clears it, error sets the
  // error code to 0.
  Tqm_Commute();
  // Closes the socket (no events) and frees everything.
  ~Tqm_Commute();
  Tqm_Commute(const Tqm_Commute&) = delete;
  Tqm_Commute& operator=(const Tqm_Commute&) = delete;

  // ---- the link -----------------------------------------------------------
  // Opens GameSocket to a numeric address and port; the connect or error
  // event follows at a later Poll.
  void Connect(const std::string& address, int32_t port);
  // While connected: frames everything still queued (priority queue first,
  // no pacing), pushes Output out and then closes the socket; the disconnect
  // event clears Connected. Not connected: closes the socket.
  void Disconnect();
  // Delivers the socket's events; once per loop iteration.
  void Poll();
  // The server's address as the socket reports it while connected, else
  // empty.
  std::string GetRemoteAddress() const;
  // The address last given to GameSocket.
  const std::string& GetServerAddress() const { return GameSocket.Address(); }
  void SetOnConnect(SocketHandler handler);
  void SetOnDisconnect(SocketHandler handler);
  void SetOnError(SocketErrorHandler handler);

  // ---- moving to another game server ----------------------------------------
  // The server tells the client to move: the link is closed, and the frame
  // tick then takes the player to the login of the new server (the stage
  // controller's SwitchServer), where the password is asked again.
  //
  // True for a dotted IPv4 address of at most 15 bytes: four decimal numbers
  // 0..255 of one to three digits without a leading zero, joined by dots,
  // nothing else.
  static bool IsDottedIPv4(std::string_view text);
  // Keeps the new server's address and port, closes the socket (its
  // disconnect event, seeing MoveRequested, reports a move and not a loss of
  // the link) and sets SwitchPending. An address that is not dotted IPv4, or a port outside
  // 1..65535, changes nothing and returns false.
  bool RequestMove(std::string_view address, int32_t port);
  // Set while the socket is closed for a move.
  bool MoveRequested = false;
  // Set once the link is closed for the move: the frame tick switches.
  uint8_t SwitchPending = 0;
  std::string MoveAddress;
  int32_t MovePort = 0;
  // Forgets everything of the last session (queues, buffered and received
  // bytes, the greeting and the session place), for a link to a new server.
  void ResetSession();

  // ---- sending --------------------------------------------------------------
  // Queues a message (its first byte the code): codes 2, 3 and 4 on the
  // priority queue, the others on the normal queue. Returns its length.
  // Range error for an empty message.
  int32_t Send(const std::string& message);
  // Once per stage tick: frames and offers one priority message, then the
  // normal queue under the pacing rules (the whole queue at once while a
  // battle runs or the own character is aboard a ship).
  void FlushSendQueue();
  // Once per stage tick after FlushSendQueue: offers Output again.
  void SendPending();
  // Offers Output until it is all accepted or the socket would block; then
  // Output is emptied either way.
  void FlushOutput();
  // Empties both send queues (what they held of a password request is
  // overwritten first).
  void ClearQueues();
  // The requests that carry a password or the secondary code (login, set,
  // change, check and confirm) or the strong box's code (apply, take out,
  // stop renting): the buffers that held one are overwritten once it has
  // left.
  static bool CarriesSecret(std::string_view message);

  // ---- receiving ----------------------------------------------------------
  // The read event of GameSocket: takes every byte it has received.
  void ClientSocketRead(platform::TcpSocket& socket);
  // The receive path for bytes that arrived: cuts RawInput into blocks and
  // feeds them to the frame layer. Receive errors are written to the error
  // log and counted in ReceiveErrors. After kReceiveErrorLimit errors with
  // no message taken between them the link is given up on: ReceiveFailed is
  // set, the buffered bytes go and nothing more is taken (the stage
  // controller's tick then ends the game with its box).
  void ReceiveBytes(std::string_view bytes);

  // ---- the frame layer ------------------------------------------------------
  // Maps the code byte and prepends marker and length (markers of the
  // current session place).
  void EncodeHeader(std::string& message) const;
  // Scrambles a frame and prepends the 2-byte block length.
  static void EncryptFrame(std::string& frame);
  // Unscrambles a block's bytes in place.
  static void DecryptFrame(std::string& block);
  // kind 1: short marker, kind 2: long marker of the session place.
  std::string GetMarker(int kind) const;
  // Takes the frames at the head of the buffer into the received lists.
  // Raises ENetReceiveError ("网路资料接收错误！！") for a buffer it has to
  // give up on. scanned: bytes at the head that an earlier call kept as
  // they were (they hold no 0x44 or 0xB3 and are not looked through again).
  void ProcessFrames(std::string& buffer, size_t scanned = 0);
  // Replaces the two bytes at the 1-based position by the code they stand
  // for (the greeting's seeded code).
  static void TakeSeededType(std::string& text, int position);

  // ---- fields ---------------------------------------------------------------
  platform::TcpSocket GameSocket;
  bool Connected = false;
  // The link runs on the alternate game server.
  uint8_t AlternateServer = 0;
  // Set by code 169 sub-code 195: lifts the alternate server's limits on
  // chat and panel commands; while it is set, clicks on the message log's
  // lines do nothing. Read by the chat line, the command checks and the item
  // uses; a new session (ResetSession, at each login) clears it.
  uint8_t Jailed = 0;
  // The frame layer waits for the first message of a session.
  bool Greeting = true;
  // Received bytes not yet cut into blocks.
  std::string RawInput;
  // Unscrambled bytes not yet cut into messages.
  std::string FrameInput;
  // Framed and scrambled bytes the socket has not accepted yet.
  std::string Output;
  std::deque<std::string> NormalQueue;
  std::deque<std::string> PriorityQueue;
  // Received messages: code i belongs to payload i.
  std::deque<int32_t> RecvTypes;
  std::deque<std::string> RecvPayloads;
  // Pacing: milliseconds of send cost not yet paid off, and the program
  // clock at the last paced send.
  uint32_t SendDebt = 0;
  uint32_t LastSendTime = 0;
  int32_t NormalCost = 180;
  int32_t ShortCost = 60;
  // The place in the marker tables of outgoing frames; changed by the
  // session-value frame.
  int SessionRow = 0;
  int SessionColumn = 0;
  // Receive errors written to the error log since the object was made.
  int ReceiveErrors = 0;
  // Receive errors since the last message taken, and how many of them give
  // the link up.
  int ReceiveErrorRun = 0;
  static constexpr int kReceiveErrorLimit = 10;
  // The server sends nothing the frame layer can read: the link is lost.
  bool ReceiveFailed = false;

  // ---- a stream out of step ---------------------------------------------------
  // Past the greeting every block holds a frame, or the rest of one the
  // blocks before it began: a block that arrives while no frame is begun and
  // does not begin with a frame marker was cut at a place that is no block
  // header (stray bytes between two blocks put every later length out of
  // step). Each such block is a receive error, so that a run of them gives
  // the link up as junk does.
  //
  // The start of a block that has not come whole: set while RawInput holds
  // one, with the program clock at which it began to wait. A block that
  // stays incomplete for longer than the link's wait (the stage controller
  // asks BlockHeldLongerThan) is one whose length is no block header.
  bool BlockHeld = false;
  uint32_t BlockHeldSince = 0;
  // True when a block has waited for its rest for more than ms milliseconds
  // at the program clock now.
  bool BlockHeldLongerThan(uint32_t now, uint32_t ms) const {
    return BlockHeld && now - BlockHeldSince > ms;
  }
  // The program clock when the last message was taken (or the link was
  // made, or its session began).
  uint32_t LastMessageTime = 0;

 private:
  // Frames one message for the wire (marker, length, mapped code; scrambled
  // block).
  std::string Frame(std::string message) const;
  // Takes the message at the head of the queue out of it.
  static std::string TakeFront(std::deque<std::string>& queue);
  // Appends a framed message to Output. While Output holds a password
  // request it never moves without overwriting the place it leaves; the
  // frame itself is overwritten once copied.
  void AppendOutput(std::string& frame, bool secret);
  // Overwrites Output's buffer once a password request in it has all left.
  void WipeSentOutput();
  bool outputHoldsSecret_ = false;
  // Offers Output once; false when the socket would block.
  bool OfferOutput();
  int64_t SendCost(const std::string& message) const;
  static bool WholeQueueMode();
  // Cuts RawInput into blocks; true when at least one block was taken.
  bool ProcessBlocks();
  void HandleGreeting(std::string block);
  // True when the block's bytes, unscrambled, begin with a frame marker.
  static bool StartsPlainFrame(std::string_view block);
  void AddMessage(int32_t code, std::string payload);
  void ReportReceiveError(const char* text);
};

// The connection, created by the stage controller; null before that.
extern Tqm_Commute* Commute;
