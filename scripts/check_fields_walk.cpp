// The walk of one unit for scripts/check_fields, on libclang's C API: the
// members the unit declares under src/, the uses it makes of them and the
// names of the members of dependent types it uses, as one JSON object on
// standard output ({"members": {usr: [record, name, path, line]},
// "uses": {usr: bits}, "names": {name: bits}}, or {"errors": [...]} when
// the unit does not parse). scripts/check_fields builds it and judges the
// findings; how a use is classified is described there.
//
// Usage: check_fields_walk ROOT UNIT [--pch PCH] -- FLAGS...
//          parses UNIT with FLAGS (with PCH in place of the header that
//          FLAGS include first, when given and when it fits) and walks it
//        check_fields_walk --make-pch HEADER OUT -- FLAGS...
//          parses HEADER into the precompiled header OUT; exits 1 when it
//          does not parse
#include <clang-c/Index.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kRead = 1, kWrite = 2, kZero = 4;

std::string Take(CXString s) {
  const char* c = clang_getCString(s);
  std::string out = c ? c : "";
  clang_disposeString(s);
  return out;
}

bool IsNull(CXCursor c) { return clang_Cursor_isNull(c) != 0; }
bool Same(CXCursor a, CXCursor b) { return clang_equalCursors(a, b) != 0; }

unsigned OffsetOf(CXSourceLocation loc) {
  unsigned offset = 0;
  clang_getInstantiationLocation(loc, nullptr, nullptr, nullptr, &offset);
  return offset;
}
unsigned StartOf(CXCursor c) { return OffsetOf(clang_getRangeStart(clang_getCursorExtent(c))); }
unsigned EndOf(CXCursor c) { return OffsetOf(clang_getRangeEnd(clang_getCursorExtent(c))); }

bool IsThrough(CXCursorKind k) { return k == CXCursor_UnexposedExpr || k == CXCursor_ParenExpr; }
bool IsCast(CXCursorKind k) {
  return k == CXCursor_CStyleCastExpr || k == CXCursor_CXXStaticCastExpr || k == CXCursor_CXXFunctionalCastExpr ||
         k == CXCursor_CXXReinterpretCastExpr || k == CXCursor_CXXConstCastExpr;
}
bool IsRecordDecl(CXCursorKind k) { return k == CXCursor_StructDecl || k == CXCursor_ClassDecl; }

bool NonconstRef(CXType t) {
  if (t.kind == CXType_LValueReference || t.kind == CXType_RValueReference)
    return clang_isConstQualifiedType(clang_getPointeeType(t)) == 0;
  return false;
}

// A JSON string of s (its quotes and backslashes escaped, control
// characters as \u escapes).
void Quote(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char ch : s) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out += buf;
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
}

struct Member {
  std::string record, name, path;
  unsigned line;
};

class Walk {
 public:
  Walk(CXTranslationUnit tu, std::string root) : tu_(tu), root_(std::move(root)), src_(root_ + "/src/") {}

  void Run() { Visit(clang_getTranslationUnitCursor(tu_)); }

  void Print() const {
    std::string out = "{\"members\": {";
    const char* sep = "";
    for (const auto& [usr, m] : members_) {
      out += sep;
      sep = ", ";
      Quote(out, usr);
      out += ": [";
      Quote(out, m.record);
      out += ", ";
      Quote(out, m.name);
      out += ", ";
      Quote(out, m.path);
      out += ", " + std::to_string(m.line) + "]";
    }
    out += "}, \"uses\": ";
    Bits(out, uses_);
    out += ", \"names\": ";
    Bits(out, names_);
    out += "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
  }

 private:
  static void Bits(std::string& out, const std::unordered_map<std::string, int>& map) {
    out += "{";
    const char* sep = "";
    for (const auto& [key, bits] : map) {
      out += sep;
      sep = ", ";
      Quote(out, key);
      out += ": " + std::to_string(bits);
    }
    out += "}";
  }

  static std::vector<CXCursor> Children(CXCursor c) {
    std::vector<CXCursor> out;
    clang_visitChildren(
        c,
        [](CXCursor child, CXCursor, CXClientData data) {
          static_cast<std::vector<CXCursor>*>(data)->push_back(child);
          return CXChildVisit_Continue;
        },
        &out);
    return out;
  }

  std::vector<std::string> Tokens(CXCursor c, size_t most = SIZE_MAX) const {
    CXToken* tokens = nullptr;
    unsigned count = 0;
    clang_tokenize(tu_, clang_getCursorExtent(c), &tokens, &count);
    std::vector<std::string> out;
    for (unsigned n = 0; n < count && out.size() < most; ++n) out.push_back(Take(clang_getTokenSpelling(tu_, tokens[n])));
    if (tokens) clang_disposeTokens(tu_, tokens, count);
    return out;
  }

  // The file of the node's place, or null.
  static CXFile FileOf(CXCursor c, unsigned* line = nullptr) {
    CXFile file = nullptr;
    clang_getInstantiationLocation(clang_getCursorLocation(c), &file, line, nullptr, nullptr);
    return file;
  }

  bool FileInSrc(CXFile file) {
    auto at = fileInSrc_.find(file);
    if (at != fileInSrc_.end()) return at->second;
    bool inside = Take(clang_getFileName(file)).rfind(src_, 0) == 0;
    fileInSrc_.emplace(file, inside);
    return inside;
  }

  // Whether the node stands in a file outside src/ (not: no file).
  bool OutsideSrc(CXCursor c) {
    CXFile file = FileOf(c);
    return file != nullptr && !FileInSrc(file);
  }
  bool InSrc(CXCursor c) {
    CXFile file = FileOf(c);
    return file != nullptr && FileInSrc(file);
  }

  // The parts of an absolute path, "." and ".." taken out.
  static std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= path.size()) {
      size_t end = path.find('/', at);
      if (end == std::string::npos) end = path.size();
      std::string part = path.substr(at, end - at);
      if (part == "..") {
        if (!out.empty()) out.pop_back();
      } else if (!part.empty() && part != ".") {
        out.push_back(part);
      }
      at = end + 1;
    }
    return out;
  }

  // The node's file relative to the checkout (and its line).
  std::string PathOf(CXCursor c, unsigned* line) const {
    std::vector<std::string> file = Parts(Take(clang_getFileName(FileOf(c, line))));
    std::vector<std::string> root = Parts(root_);
    size_t same = 0;
    while (same < file.size() && same < root.size() && file[same] == root[same]) ++same;
    std::string out;
    for (size_t n = same; n < root.size(); ++n) out += out.empty() ? ".." : "/..";
    for (size_t n = same; n < file.size(); ++n) out += (out.empty() ? "" : "/") + file[n];
    return out.empty() ? "." : out;
  }

  void Mark(const std::string& usr, int bits) { uses_[usr] |= bits; }
  static std::string Usr(CXCursor c) { return Take(clang_getCursorUSR(c)); }
  static std::string Spelling(CXCursor c) { return Take(clang_getCursorSpelling(c)); }

  // The fields of a record type (and of its record fields), for a whole-record fill.
  void RecordFields(CXType t, std::unordered_set<std::string>& seen, std::vector<std::string>& out) {
    CXCursor decl = clang_getTypeDeclaration(clang_getCanonicalType(t));
    if (IsNull(decl) || !IsRecordDecl(clang_getCursorKind(decl))) return;
    std::string usr = Usr(decl);
    if (!seen.insert(usr).second) return;
    for (CXCursor f : Children(decl)) {
      if (clang_getCursorKind(f) == CXCursor_FieldDecl) {
        out.push_back(Usr(f));
        RecordFields(clang_getCursorType(f), seen, out);
      }
    }
  }
  void MarkRecord(CXType t, int bits) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> fields;
    RecordFields(t, seen, fields);
    for (const auto& usr : fields) Mark(usr, bits);
  }

  static void Skip(const std::string& s, size_t& at, const char* set) {
    while (at < s.size() && s[at] != '\0' && std::strchr(set, s[at]) != nullptr) ++at;
  }
  static void Optional(const std::string& s, size_t& at, const char* set) {
    if (at < s.size() && s[at] != '\0' && std::strchr(set, s[at]) != nullptr) ++at;
  }

  // 0[xX]?0*[uUlL]*
  static bool ZeroInteger(const std::string& s) {
    size_t at = 0;
    if (s.empty() || s[0] != '0') return false;
    at = 1;
    Optional(s, at, "xX");
    Skip(s, at, "0");
    Skip(s, at, "uUlL");
    return at == s.size();
  }
  // 0*\.?0*[fF]?
  static bool ZeroFloat(const std::string& s) {
    size_t at = 0;
    Skip(s, at, "0");
    Optional(s, at, ".");
    Skip(s, at, "0");
    Optional(s, at, "fF");
    return at == s.size();
  }

  bool IsZero(CXCursor c) {
    bool have = true;
    while (have && (IsThrough(clang_getCursorKind(c)) || IsCast(clang_getCursorKind(c)))) {
      auto kids = Children(c);
      if (kids.empty()) {
        have = false;
      } else {
        c = kids.back();
      }
    }
    if (!have) return false;
    switch (clang_getCursorKind(c)) {
      case CXCursor_IntegerLiteral: {
        auto toks = Tokens(c, 1);
        return !toks.empty() && ZeroInteger(toks[0]);
      }
      case CXCursor_FloatingLiteral: {
        auto toks = Tokens(c, 1);
        return !toks.empty() && ZeroFloat(toks[0]);
      }
      case CXCursor_CXXBoolLiteralExpr: {
        auto toks = Tokens(c, 1);
        return !toks.empty() && toks[0] == "false";
      }
      case CXCursor_CXXNullPtrLiteralExpr:
      case CXCursor_GNUNullExpr:
        return true;
      case CXCursor_StringLiteral: {
        auto toks = Tokens(c, 1);
        return !toks.empty() && toks[0] == "\"\"";
      }
      case CXCursor_InitListExpr:
        return Children(c).empty();
      default:
        return false;
    }
  }

  std::string OperatorAfter(CXCursor parent, CXCursor child) const {
    unsigned end = EndOf(child);
    CXToken* tokens = nullptr;
    unsigned count = 0;
    clang_tokenize(tu_, clang_getCursorExtent(parent), &tokens, &count);
    std::string op;
    for (unsigned n = 0; n < count; ++n) {
      if (OffsetOf(clang_getRangeStart(clang_getTokenExtent(tu_, tokens[n]))) >= end) {
        op = Take(clang_getTokenSpelling(tu_, tokens[n]));
        break;
      }
    }
    if (tokens) clang_disposeTokens(tu_, tokens, count);
    return op;
  }

  static std::vector<CXCursor> Arguments(CXCursor c) {
    std::vector<CXCursor> out;
    int n = clang_Cursor_getNumArguments(c);
    for (int i = 0; i < n; ++i) out.push_back(clang_Cursor_getArgument(c, static_cast<unsigned>(i)));
    return out;
  }

  static bool IsConstMethod(CXCursor c) { return clang_CXXMethod_isConst(c) != 0; }

  // Whether the method is one of std::unique_ptr's.
  static bool OfUniquePtr(CXCursor method) {
    CXCursor owner = clang_getCursorSemanticParent(method);
    if (IsNull(owner) || Spelling(owner) != "unique_ptr") return false;
    CXCursor ns = clang_getCursorSemanticParent(owner);
    while (!IsNull(ns) && clang_getCursorKind(ns) == CXCursor_Namespace) {
      CXCursor up = clang_getCursorSemanticParent(ns);
      if (IsNull(up) || clang_getCursorKind(up) == CXCursor_TranslationUnit) return Spelling(ns) == "std";
      ns = up;
    }
    return false;
  }

  // The use that a call of a std::unique_ptr member's method makes of the
  // member (call: the call's node, or null): it is used as the pointer it
  // holds would be. reset() and reset(nullptr) read it (to free what it
  // held) and store null, reset(p) reads it and stores p, release() reads
  // it and stores null; the const methods read it.
  int UniquePtrUse(CXCursor method, CXCursor call) {
    const std::string name = Spelling(method);
    if (name == "reset") {
      if (IsNull(call) || clang_getCursorKind(call) != CXCursor_CallExpr) return kRead | kWrite;
      // reset() (its default argument is no token of the call) or reset(0).
      const std::vector<std::string> toks = Tokens(call);
      if (toks.size() >= 2 && toks[toks.size() - 2] == "(" && toks.back() == ")") return kRead | kZero;
      std::vector<CXCursor> args = Arguments(call);
      return kRead | (!args.empty() && IsZero(args[0]) ? kZero : kWrite);
    }
    if (name == "release") return kRead | kZero;
    return IsConstMethod(method) ? kRead : kRead | kWrite;
  }

  // The use the expression node (at stack_[i]) makes of what it names
  // (kidsOf_[j] holds the children of stack_[j] for every j below i).
  int Role(size_t i, CXCursor node) {
    CXCursor child = node;
    for (size_t j = i; j-- > 0;) {
      CXCursor parent = stack_[j];
      CXCursorKind k = clang_getCursorKind(parent);
      if (IsThrough(k) || IsCast(k)) {
        child = parent;
        continue;
      }
      const std::vector<CXCursor>& kids = kidsOf_[j];
      bool childFirst = !kids.empty() && Same(kids[0], child);
      switch (k) {
        case CXCursor_MemberRefExpr: {
          if (!childFirst) return kRead;
          CXCursor ref = clang_getCursorReferenced(parent);
          if (clang_getCanonicalType(clang_getCursorType(child)).kind == CXType_Pointer) return kRead;
          CXCursorKind rk = IsNull(ref) ? CXCursor_InvalidFile : clang_getCursorKind(ref);
          if (!IsNull(ref) && rk == CXCursor_FieldDecl) {
            child = parent;
            continue;
          }
          if (!IsNull(ref) && rk == CXCursor_CXXMethod && OfUniquePtr(ref))
            return UniquePtrUse(ref, j > 0 ? stack_[j - 1] : clang_getNullCursor());
          if (!IsNull(ref) && (rk == CXCursor_CXXMethod || rk == CXCursor_ConversionFunction))
            return IsConstMethod(ref) ? kRead : kRead | kWrite;
          return kRead | kWrite;
        }
        case CXCursor_ArraySubscriptExpr: {
          if (!childFirst) return kRead;
          // A pointer indexed is read; an array member, decayed to a
          // pointer to be indexed, is its element's use.
          CXCursor inner = child;
          while (IsThrough(clang_getCursorKind(inner))) {
            auto in = Children(inner);
            if (in.empty()) break;
            inner = in[0];
          }
          CXTypeKind innerKind = clang_getCanonicalType(clang_getCursorType(inner)).kind;
          if (clang_getCanonicalType(clang_getCursorType(child)).kind == CXType_Pointer &&
              innerKind != CXType_ConstantArray && innerKind != CXType_IncompleteArray)
            return kRead;
          child = parent;
          continue;
        }
        case CXCursor_BinaryOperator: {
          if (childFirst) {
            if (EndOf(child) >= EndOf(parent)) return kRead | kWrite;  // inside a macro's expansion
            if (OperatorAfter(parent, child) == "=") return kids.size() > 1 && IsZero(kids[1]) ? kZero : kWrite;
          }
          return kRead;
        }
        case CXCursor_CompoundAssignOperator:
          return childFirst ? kRead | kWrite : kRead;
        case CXCursor_UnaryOperator: {
          if (StartOf(child) == StartOf(parent) && EndOf(child) == EndOf(parent)) return kRead | kWrite;
          auto toks = Tokens(parent);
          if (!toks.empty() && (toks.front() == "++" || toks.front() == "--" || toks.back() == "++" ||
                                toks.back() == "--"))
            return kRead | kWrite;
          if (!toks.empty() && toks.front() == "&") return kRead | kWrite;
          return kRead;
        }
        case CXCursor_CallExpr:
          return CallRole(parent, child);
        case CXCursor_VarDecl:
          return NonconstRef(clang_getCursorType(parent)) ? kRead | kWrite : kRead;
        case CXCursor_ReturnStmt: {
          for (size_t f = j; f-- > 0;) {
            CXCursorKind fk = clang_getCursorKind(stack_[f]);
            if (fk == CXCursor_FunctionDecl || fk == CXCursor_CXXMethod || fk == CXCursor_LambdaExpr ||
                fk == CXCursor_FunctionTemplate || fk == CXCursor_ConversionFunction) {
              if (fk == CXCursor_LambdaExpr) return kRead | kWrite;
              CXType rt = clang_getCursorResultType(stack_[f]);
              if (NonconstRef(rt) || rt.kind == CXType_Auto) return kRead | kWrite;
              return kRead;
            }
          }
          return kRead;
        }
        case CXCursor_CXXForRangeStmt: {
          if (!kids.empty() && clang_getCursorKind(kids[0]) == CXCursor_VarDecl &&
              NonconstRef(clang_getCursorType(kids[0])))
            return kRead | kWrite;
          return kRead;
        }
        case CXCursor_ConditionalOperator:
          if (childFirst) return kRead;
          child = parent;
          continue;
        case CXCursor_LambdaExpr:
          return kRead | kWrite;
        case CXCursor_InitListExpr: {
          // A braced aggregate: the element that binds a non-const
          // reference member may be written through it.
          CXCursor decl = clang_getTypeDeclaration(clang_getCanonicalType(clang_getCursorType(parent)));
          std::vector<CXCursor> fields;
          for (CXCursor f : Children(IsNull(decl) ? parent : decl))
            if (clang_getCursorKind(f) == CXCursor_FieldDecl) fields.push_back(f);
          for (size_t at = 0; at < kids.size(); ++at) {
            if (Same(kids[at], child))
              return at < fields.size() && NonconstRef(clang_getCursorType(fields[at])) ? kRead | kWrite : kRead;
          }
          return kRead;
        }
        default:
          return kRead;
      }
    }
    return kRead;
  }

  int CallRole(CXCursor parent, CXCursor child) {
    CXCursor ref = clang_getCursorReferenced(parent);
    auto args = Arguments(parent);
    // The argument list's cursors are made apart from the walk's (they never
    // compare equal to them): the same node is the same kind over the same
    // extent.
    CXCursorKind childKind = clang_getCursorKind(child);
    unsigned childStart = StartOf(child), childEnd = EndOf(child);
    size_t at = args.size();
    for (size_t n = 0; n < args.size(); ++n) {
      if (clang_getCursorKind(args[n]) == childKind && StartOf(args[n]) == childStart && EndOf(args[n]) == childEnd) {
        at = n;
        break;
      }
    }
    if (at == args.size()) {
      // The callee expression itself (a functor, a member call's base).
      if (!IsNull(ref) && clang_getCursorKind(ref) == CXCursor_CXXMethod && !IsConstMethod(ref))
        return kRead | kWrite;
      return kRead;
    }
    if (IsNull(ref)) return kRead | kWrite;
    std::vector<CXType> params;
    for (CXCursor p : Arguments(ref)) params.push_back(clang_getCursorType(p));
    std::string name = Spelling(ref);
    if (clang_getCursorKind(ref) == CXCursor_CXXMethod && name.rfind("operator", 0) == 0 &&
        args.size() == params.size() + 1) {
      if (at == 0) {
        if (name == "operator=" && args.size() > 1) return IsZero(args[1]) ? kZero : kWrite;
        return IsConstMethod(ref) ? kRead : kRead | kWrite;
      }
      at -= 1;
    }
    if ((name == "memcpy" || name == "memmove" || name == "memset" || name == "fread") && at == 0)
      return kRead | kWrite;
    if (at < params.size()) {
      CXType p = params[at];
      if (NonconstRef(p)) return kRead | kWrite;
      if (p.kind == CXType_Pointer && !clang_isConstQualifiedType(clang_getPointeeType(p)) &&
          clang_getCanonicalType(clang_getCursorType(child)).kind != CXType_Pointer)
        return kRead | kWrite;
      return kRead;
    }
    // A variadic or a default argument.
    return kRead;
  }

  // The initialiser of a declaration: 0 or empty is no write; another value
  // makes the member a constant until written, which is not a dead read.
  void MarkInitialiser(CXCursor decl) {
    CXCursor last = clang_getNullCursor();
    for (CXCursor x : Children(decl))
      if (clang_isExpression(clang_getCursorKind(x))) last = x;
    if (!IsNull(last) && !IsZero(last)) Mark(Usr(decl), kWrite);
  }

  static bool AtNamespaceScope(CXCursor parent) {
    if (IsNull(parent)) return false;
    CXCursorKind k = clang_getCursorKind(parent);
    return k == CXCursor_Namespace || k == CXCursor_TranslationUnit;
  }

  void Visit(CXCursor c) {
    stack_.push_back(c);
    kidsOf_.push_back(Children(c));
    // The list is copied: the walk below grows kidsOf_.
    const std::vector<CXCursor> kids = kidsOf_.back();
    for (CXCursor ch : kids) {
      if (OutsideSrc(ch)) continue;
      switch (clang_getCursorKind(ch)) {
        case CXCursor_FieldDecl: {
          CXCursor parent = clang_getCursorSemanticParent(ch);
          if (!IsNull(parent) && IsRecordDecl(clang_getCursorKind(parent)) && !clang_Cursor_isBitField(ch) &&
              InSrc(ch)) {
            std::string record = Spelling(parent);
            unsigned line = 0;
            std::string path = PathOf(ch, &line);
            members_[Usr(ch)] = Member{record.empty() ? "(anonymous)" : record, Spelling(ch), path, line};
          }
          MarkInitialiser(ch);
          break;
        }
        case CXCursor_VarDecl: {
          CXCursor parent = clang_getCursorSemanticParent(ch);
          if (AtNamespaceScope(parent) && InSrc(ch) &&
              !clang_isConstQualifiedType(clang_getCursorType(ch)) &&
              clang_getCursorLinkage(ch) != CXLinkage_NoLinkage) {
            auto toks = Tokens(ch, 3);
            bool constant = false;
            for (const auto& t : toks) constant = constant || t == "constexpr" || t == "const";
            if (!constant) {
              unsigned line = 0;
              std::string path = PathOf(ch, &line);
              members_[Usr(ch)] = Member{"(namespace)", Spelling(ch), path, line};
            }
          }
          // Its initialiser is its default, as a member's is: 0 or empty is no write.
          if (AtNamespaceScope(parent)) MarkInitialiser(ch);
          break;
        }
        case CXCursor_MemberRefExpr:
        case CXCursor_DeclRefExpr: {
          CXCursorKind k = clang_getCursorKind(ch);
          CXCursor ref = clang_getCursorReferenced(ch);
          if (IsNull(ref) && k == CXCursor_MemberRefExpr) {
            std::string name = Spelling(ch);
            if (!name.empty()) {
              // A member of a dependent type: the name alone is known.
              stack_.push_back(ch);
              names_[name] |= Role(stack_.size() - 1, ch);
              stack_.pop_back();
            }
          }
          if (IsNull(ref)) break;
          CXCursorKind rk = clang_getCursorKind(ref);
          if (rk != CXCursor_FieldDecl && rk != CXCursor_VarDecl) break;
          std::string usr = Usr(ref);
          CXTypeKind rt = clang_getCursorType(ref).kind;
          if (rk == CXCursor_FieldDecl && (rt == CXType_LValueReference || rt == CXType_RValueReference)) {
            // A reference member: a use reads or writes what it is bound to.
            Mark(usr, kRead | kWrite);
          } else if (k == CXCursor_DeclRefExpr && rk == CXCursor_FieldDecl) {
            // A pointer to member (&T::m), or a member named inside its class.
            bool qualified = false;
            for (const auto& t : Tokens(ch)) qualified = qualified || t == "::";
            if (qualified) {
              Mark(usr, kRead | kWrite);
            } else {
              stack_.push_back(ch);
              Mark(usr, Role(stack_.size() - 1, ch));
              stack_.pop_back();
            }
          } else {
            stack_.push_back(ch);
            Mark(usr, Role(stack_.size() - 1, ch));
            stack_.pop_back();
          }
          break;
        }
        case CXCursor_MemberRef: {
          CXCursor ref = clang_getCursorReferenced(ch);
          if (IsNull(ref) || clang_getCursorKind(ref) != CXCursor_FieldDecl) break;
          if (clang_getCursorKind(c) == CXCursor_Constructor) {
            // The initialiser list: the next sibling expression is the value.
            CXCursor sib = clang_getNullCursor();
            for (size_t n = 0; n < kids.size(); ++n) {
              if (Same(kids[n], ch)) {
                if (n + 1 < kids.size()) sib = kids[n + 1];
                break;
              }
            }
            Mark(Usr(ref), !IsNull(sib) && IsZero(sib) ? kZero : kWrite);
          } else {
            Mark(Usr(ref), kWrite);
          }
          break;
        }
        case CXCursor_InitListExpr: {
          CXType t = clang_getCursorType(ch);
          if (clang_getCanonicalType(t).kind == CXType_Record && !Children(ch).empty()) MarkRecord(t, kWrite);
          break;
        }
        case CXCursor_CallExpr: {
          std::string name = Spelling(ch);
          if (name == "memcpy" || name == "memset" || name == "memmove" || name == "fread") {
            auto args = Arguments(ch);
            if (!args.empty()) {
              CXType t = clang_getCanonicalType(clang_getCursorType(args[0]));
              if (t.kind == CXType_Pointer) MarkRecord(clang_getPointeeType(t), kWrite);
            }
          }
          break;
        }
        default:
          break;
      }
      Visit(ch);
    }
    stack_.pop_back();
    kidsOf_.pop_back();
  }

  CXTranslationUnit tu_;
  std::string root_, src_;
  std::map<std::string, Member> members_;
  std::unordered_map<std::string, int> uses_, names_;
  std::unordered_map<CXFile, bool> fileInSrc_;
  std::vector<CXCursor> stack_;
  std::vector<std::vector<CXCursor>> kidsOf_;
};

bool HasErrors(CXTranslationUnit tu, std::vector<std::string>* errors = nullptr) {
  bool any = false;
  unsigned n = clang_getNumDiagnostics(tu);
  for (unsigned i = 0; i < n; ++i) {
    CXDiagnostic d = clang_getDiagnostic(tu, i);
    if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error) {
      any = true;
      if (errors && errors->size() < 5) errors->push_back(Take(clang_formatDiagnostic(d, clang_defaultDiagnosticDisplayOptions())));
    }
    clang_disposeDiagnostic(d);
  }
  return any;
}

CXTranslationUnit Parse(CXIndex index, const char* file, const std::vector<std::string>& flags) {
  std::vector<const char*> argv;
  for (const auto& f : flags) argv.push_back(f.c_str());
  return clang_parseTranslationUnit(index, file, argv.data(), static_cast<int>(argv.size()), nullptr, 0, 0);
}

// The flags without the header they include first (-include HEADER).
std::vector<std::string> WithoutInclude(const std::vector<std::string>& flags) {
  std::vector<std::string> out;
  for (size_t n = 0; n < flags.size(); ++n) {
    if (flags[n] == "-include" && n + 1 < flags.size()) {
      out.insert(out.end(), flags.begin() + static_cast<long>(n) + 2, flags.end());
      return out;
    }
    out.push_back(flags[n]);
  }
  return flags;
}

int Usage() {
  std::fputs("usage: check_fields_walk ROOT UNIT [--pch PCH] -- FLAGS...\n"
             "       check_fields_walk --make-pch HEADER OUT -- FLAGS...\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t dashes = 0;
  while (dashes < args.size() && args[dashes] != "--") ++dashes;
  if (dashes == args.size()) return Usage();
  std::vector<std::string> head(args.begin(), args.begin() + static_cast<long>(dashes));
  std::vector<std::string> flags(args.begin() + static_cast<long>(dashes) + 1, args.end());
  CXIndex index = clang_createIndex(0, 0);
  if (head.size() == 3 && head[0] == "--make-pch") {
    flags.push_back("-x");
    flags.push_back("c++-header");
    CXTranslationUnit tu = Parse(index, head[1].c_str(), flags);
    if (tu == nullptr || HasErrors(tu)) return 1;
    return clang_saveTranslationUnit(tu, head[2].c_str(), 0) == CXSaveError_None ? 0 : 1;
  }
  if (head.size() != 2 && !(head.size() == 4 && head[2] == "--pch")) return Usage();
  const std::string& root = head[0];
  const char* unit = head[1].c_str();
  CXTranslationUnit tu = nullptr;
  if (head.size() == 4) {
    // The same text as the -include of the header: a precompiled header
    // that does not fit (a changed standard header) gives an error, and the
    // unit is parsed with the header itself.
    std::vector<std::string> rest = WithoutInclude(flags);
    rest.push_back("-include-pch");
    rest.push_back(head[3]);
    tu = Parse(index, unit, rest);
    if (tu != nullptr && HasErrors(tu)) {
      clang_disposeTranslationUnit(tu);
      tu = nullptr;
    }
  }
  if (tu == nullptr) tu = Parse(index, unit, flags);
  if (tu == nullptr) {
    std::string out = "{\"errors\": [";
    Quote(out, std::string(unit) + ": libclang could not load the unit");
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  std::vector<std::string> errors;
  if (HasErrors(tu, &errors)) {
    std::string out = "{\"errors\": [";
    for (size_t n = 0; n < errors.size(); ++n) {
      if (n) out += ", ";
      Quote(out, errors[n]);
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  Walk walk(tu, root);
  walk.Run();
  walk.Print();
  return 0;
}
