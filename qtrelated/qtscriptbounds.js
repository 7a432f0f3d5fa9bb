// The bounds' wrappers of the built-ins, evaluated by QtScriptBounds::Installa
// on every engine the program makes, once, before any script runs. The
// program is one function expression; Installa calls it with the texts of
// its refusals, the bounds, and its native helpers (measure: the size of
// what a built-in makes of a text, with the codes of what it measures by
// name; running: the joins running around a join).
//
// Everything the wrappers use is taken from the fresh engine before any
// script runs, and called through a "call" that no script can replace: a
// script that redefines String, Function.prototype.apply or
// String.prototype.replace changes nothing here.
//
// No script reaches into the wrappers' own work either:
// - every object they make has no prototype (or is an array, whose
//   elements the engine stores and reads without looking at
//   Array.prototype), so that a setter or getter a script put on
//   Object.prototype never sees a count, a key or a state;
// - a wrapper takes its arguments before any script code can run (a
//   copy of them, or the values it looks at): a script can reach the
//   arguments object of a wrapper it holds (join.arguments) from a getter
//   or a toString the check calls, and change them between the check and
//   the call;
// - what a check measures is what the built-in is handed: texts made
//   once, copies of the elements read once.
// The script functions the wrappers call (getters, toString, callbacks)
// are called by built-ins or by the engine's own conversions, and see no
// caller: none of the wrappers' frames is within their reach.
//
// The time limit may end an evaluation between any two statements of a
// wrapper, without running its finally, and the same engine may be
// evaluated again: no wrapper keeps a state from one call to the next
// that such an end could leave wrong (see the joins and call and apply).
//
// The wrappers are defined neither writable nor configurable, so that no
// script can delete, redefine or overwrite one: a deleted built-in of
// Array.prototype or String.prototype would come back as the engine's own.
// The built-ins themselves are held only in closures.
//
// A regular expression's matches are walked by a replace calling a
// function of the wrappers': never through exec, whose result the engine
// fills in only when it is first read, and which ends the program when a
// script has put an accessor on Object.prototype or Array.prototype.
(function (tooLong, tooMany, noAccessor, otherChain, tooDeep, maxChars, maxElements,
           measure, measures, maxGroupDepth, maxRepeatDepth, running) {
    var AP = Array.prototype, SP = String.prototype;
    var apply = Function.prototype.apply;
    var defineProperty = Object.defineProperty, create = Object.create;
    function blank() { return create(null); }
    // A property's description, read by defineProperty as any object:
    // without a prototype, so that a "get" a script put on
    // Object.prototype does not turn it into a getter.
    function field(value, open) {
        var d = blank();
        d.value = value;
        d.writable = d.enumerable = d.configurable = open;
        return d;
    }
    // A "call" of its own on apply, which no script can change: every call
    // below goes through it, whatever a script does to Function.prototype.
    defineProperty(apply, 'call', field(Function.prototype.call, false));
    function run(f, self, args) { return apply.call(f, self, args); }
    // The argument list of a call without arguments: never changed.
    var E = [];
    var Str = String, Obj = Object, Reg = RegExp, RangeErr = RangeError, TypeErr = TypeError;
    var replace = SP.replace, indexOf = SP.indexOf, charAt = SP.charAt, split = SP.split;
    var stringValue = SP.valueOf, joinAll = AP.join, sliceAll = AP.slice, sliceString = SP.slice;
    var booleanValue = Boolean.prototype.valueOf, isArray = Array.isArray;
    var objectText = Object.prototype.toString, hasOwn = Object.prototype.hasOwnProperty;
    var OP = Object.prototype, prototypeOf = Object.getPrototypeOf, ownKeys = Object.keys;
    function classOf(v) { return run(objectText, v, []); }
    // Stores into the wrappers' own objects by definition: no setter of a
    // prototype is ever called.
    function put(o, key, value) {
        defineProperty(o, key, field(value, true));
    }

    // A check that refuses a call gives REFUSED and leaves the text here.
    // The error is thrown by the wrapper itself, after it has let go of the
    // call's arguments: the engine writes every argument of every frame
    // into the error's backtrace, and a text of many millions of characters
    // would take seconds to write. The text is always set just before
    // REFUSED is given and read just after: an evaluation ended between
    // the two leaves nothing that a later call reads.
    var REFUSED = blank(), refusal = '', refusalType = RangeErr;
    function refuse(text, name, bound) {
        refusal = run(replace, run(replace, text, ['%1', name]), ['%2', Str(bound)]);
        refusalType = RangeErr;
        return REFUSED;
    }
    // A call the engine cannot run safely at all is refused as a TypeError.
    function refuseUnsafe(text, name) {
        refusal = run(replace, text, ['%1', name]);
        refusalType = TypeErr;
        return REFUSED;
    }
    // The length of an array-like as the built-ins read it.
    function lengthOf(o) { return o.length >>> 0; }
    // The text a string method works on, made once: the built-in is then
    // handed this text, so that an object whose toString gives a short
    // text to the check and a long one to the call has no second turn.
    // A text made by doubling is kept in pieces, and String() of its object
    // would join them, which takes seconds for a long one: a String object
    // whose own text is past the bound gives that, its length at hand, and
    // the call is refused without the join.
    //
    // The wrappers of the string methods most called make it in one
    // expression, "this instanceof Str && this.length > maxChars ? null :
    // Str(this)": null where this function is needed, else the same text.
    // A String object's length is its own text's; any other object's is
    // only looked at, never trusted (Str makes its text).
    function textOf(self) {
        if (typeof self === 'string')
            return self;
        if (classOf(self) === '[object String]') {
            var own = run(stringValue, self, []);
            if (own.length > maxChars)
                return own;
        }
        return Str(self);
    }

    // Empties a wrapper's arguments (those past its parameters too) before
    // it throws or passes a call on.
    function letGo(args) {
        for (var i = 0, n = args.length; i < n; i++)
            args[i] = undefined;
    }
    // Throws the refusal a check left, once the call's arguments are let go.
    function refused(args) {
        letGo(args);
        throw new refusalType(refusal);
    }

    // The full check of a call: hands body its this and a copy of its
    // arguments (args, the wrapper's own), made before any script code can
    // run, or the copy given (a wrapper that ran script code before, as
    // its this made a text, copied its arguments first). body gives
    // REFUSED, or the call's result: on a refusal it lets go of the call's
    // arguments and of its this before it throws.
    function checked(body) {
        return function (self, args, copy) {
            var r = body(self, copy || run(sliceAll, args, []));
            if (r === REFUSED) {
                self = undefined;
                refused(args);
            }
            return r;
        };
    }
    // A function of the given arity (so that a built-in's length stays)
    // that makes every call through the full check.
    function wrapper(arity, body) {
        var answer = checked(body);
        switch (arity) {
        case 0: return function () { return answer(this, arguments); };
        case 1: return function (a) { return answer(this, arguments); };
        case 3: return function (a, b, c) { return answer(this, arguments); };
        default: return function (a, b) { return answer(this, arguments); };
        }
    }

    // The wrappers of String.prototype, which call and apply hand a null
    // or undefined this as its text.
    var textMethods = [], textCount = 0;
    // A wrapper in place of a built-in. makeCheck is given the one
    // function that calls the built-in and makes the check of a call:
    // REFUSED, or the call's result. The built-ins a script calls most
    // have a fast way too, made by fast from the built-in and the full
    // check (slow, given the call's this and arguments): where one
    // expression tells that no call of that kind can pass a bound (a text
    // too short for any result to reach it, an array too short), the
    // wrapper hands the call to the built-in at once, with the values it
    // looked at; else it goes through slow. Its arity is the built-in's.
    function install(holder, key, makeCheck, fast) {
        var original = holder[key];
        if (typeof original !== 'function')
            throw new TypeErr('no built-in ' + key);
        var check = makeCheck ? makeCheck(function (self, args) { return run(original, self, args); }) : null;
        var w = fast ? fast(original, check && checked(check)) : wrapper(original.length, check);
        if (fast && w.length !== original.length)
            throw new TypeErr('built-in ' + key + ' given another arity');
        if (holder === SP)
            textMethods[textCount++] = w;
        // On the global object the engine keeps no attributes: a script may
        // delete or replace escape and the URI functions there, which takes
        // the function away, never its bound.
        defineProperty(holder, key, field(w, false));
        if (holder[key] !== w)
            throw new TypeErr('built-in ' + key + ' not replaced');
    }
    // An argument of a call, undefined when the call has fewer.
    function argument(args, i) { return i < args.length ? args[i] : undefined; }
    var global = (function () { return this; })();

    // What measure measures, by the names of its own list.
    function measureCode(name) {
        var code = measures[name];
        if (typeof code !== 'number')
            throw new TypeErr('no measure ' + name);
        return code;
    }
    var JSON_TEXT = measureCode('JSON_TEXT'), URI = measureCode('URI'), URI_COMPONENT = measureCode('URI_COMPONENT'),
        PATTERN = measureCode('PATTERN');

    // Array built-ins that go through every element up to the length; a
    // concat goes through the elements of its array arguments too (and
    // takes any other value as one element).
    var walking = ['concat', 'every', 'filter', 'forEach', 'indexOf', 'lastIndexOf', 'map', 'reduce',
                   'reduceRight', 'reverse', 'shift', 'slice', 'some', 'splice', 'unshift'];
    function elementsOf(v) { return classOf(v) === '[object Array]' ? lengthOf(v) : 1; }
    // An array's length is its own, read without any script code: an
    // array no longer than the bound goes to the built-in at once, with
    // the call's own arguments, which no script code has touched since.
    function arrayWalk(original, slow) {
        switch (original.length) {
        case 0: return function () {
            return isArray(this) && this.length <= maxElements ? apply.call(original, this, arguments)
                                                               : slow(this, arguments);
        };
        case 1: return function (a) {
            return isArray(this) && this.length <= maxElements ? apply.call(original, this, arguments)
                                                               : slow(this, arguments);
        };
        default: return function (a, b) {
            return isArray(this) && this.length <= maxElements ? apply.call(original, this, arguments)
                                                               : slow(this, arguments);
        };
        }
    }
    for (var k = 0; k < walking.length; k++) {
        (function (key) {
            var name = 'Array.prototype.' + key;
            if (key === 'concat') {
                install(AP, key, function (call) {
                    return function (self, args) {
                        var total = elementsOf(self);
                        for (var i = 0, n = args.length; i < n && total <= maxElements; i++)
                            total += elementsOf(args[i]);
                        if (total > maxElements)
                            return refuse(tooMany, name, maxElements);
                        return call(self, args);
                    };
                }, function (original, slow) {
                    // An array and one more value, the most common concat.
                    return function (a) {
                        return isArray(this) && arguments.length === 1
                            && this.length + (isArray(a) ? a.length : 1) <= maxElements
                            ? apply.call(original, this, arguments) : slow(this, arguments);
                    };
                });
                return;
            }
            install(AP, key, function (call) {
                return function (self, args) {
                    var n = lengthOf(self);
                    if (n > maxElements)
                        return refuse(tooMany, name, maxElements);
                    return call(self, args);
                };
            }, arrayWalk);
        })(walking[k]);
    }

    // The engine sorts an array in n log n steps, but any other object
    // element by element against all others: 30,000 elements took a
    // minute and a half. Such an object has its elements sorted in an
    // array, which then go back in their new order; the missing ones
    // (holes) come last, deleted, as the built-in leaves them.
    install(AP, 'sort', function (call) {
        return function (self, args) {
            var o = Obj(self), n = lengthOf(o);
            if (n > maxElements)
                return refuse(tooMany, 'Array.prototype.sort', maxElements);
            if (classOf(self) === '[object Array]')
                return call(self, args);
            var values = [], present = 0;
            for (var i = 0; i < n; i++) {
                if (i in o)
                    values[present++] = o[i];
            }
            call(values, args);
            for (var k = 0; k < n; k++) {
                if (k < present)
                    o[k] = values[k];
                else
                    delete o[k];
            }
            return o;
        };
    }, arrayWalk);

    // A join reads each element once and makes it a text here, as the
    // built-in would (a nested array by a join of its own, which comes
    // back through these wrappers), counting the texts and the elements
    // gone through, those of nested arrays too; the built-in then joins
    // these texts. No element has a second turn to be longer than it was
    // counted, and an element's own toString counts with what it gives.
    // A text element, the most common, costs one statement.
    //
    // An array met again inside its own join gives an empty text, as in
    // the built-in. The arrays being joined are those of the joins whose
    // frames are still there, each with JOINING as its first argument and
    // its array as its second: running finds them. An evaluation that the
    // time limit ends leaves its frames at once, without running their
    // finally, so a list of the arrays kept here would keep those of the
    // joins it ended, for later evaluations on the same engine. joins
    // counts the joins running, never fewer than there are (an ended
    // evaluation leaves it higher): a join with none around it, the most
    // common, needs no look.
    var JOINING = blank(), joins = 0, lastWalked = 0;
    function localeText(v) {
        var f = Obj(v).toLocaleString;
        return Str(typeof f === 'function' ? run(f, v, []) : v);
    }
    // args: the call's arguments, its separator first (none for toString
    // and toLocaleString); convert makes an element a text.
    function joinOf(mark, o, args, convert, name) {
        if (joins > 0) {
            var outside = running(mark, o);
            if (outside < 0)
                return '';
            joins = outside;
        }
        joins++;
        try {
            var separator = args.length > 0 && args[0] !== undefined ? Str(args[0]) : ',', n = o.length >>> 0;
            var chars = n > 1 ? (n - 1) * separator.length : 0, walked = n, plain = convert === Str, texts = [], i = 0, v;
            if (n > maxElements || chars > maxChars)
                return n > maxElements ? refuse(tooMany, name, maxElements) : refuse(tooLong, name, maxChars);
            for (;;) {
                while (plain && i < n && chars <= maxChars && typeof (v = o[i]) === 'string')
                    chars += (texts[i++] = v).length;
                if (i >= n || chars > maxChars)
                    break;
                // Any other element, read here unless read above.
                if (!plain)
                    v = o[i];
                var text = '';
                if (v !== undefined && v !== null) {
                    lastWalked = 0;
                    text = convert(v);
                    walked += lastWalked;
                }
                chars += (texts[i++] = text).length;
                if (walked > maxElements)
                    return refuse(tooMany, name, maxElements);
            }
            if (chars > maxChars)
                return refuse(tooLong, name, maxChars);
            lastWalked = walked;
            return apply.call(joinAll, texts, [separator]);
        } finally {
            joins--;
        }
    }
    install(AP, 'join', null, function (original) {
        return function (a) {
            var r = joinOf(JOINING, this, arguments, Str, 'Array.prototype.join');
            return r !== REFUSED ? r : refused(arguments);
        };
    });
    // toString and toLocaleString refuse anything but an array, and take
    // no separator.
    function joined(key, convert) {
        var name = 'Array.prototype.' + key;
        install(AP, key, null, function (original) {
            return function () {
                if (!isArray(this))
                    return apply.call(original, this, arguments);
                var r = joinOf(JOINING, this, E, convert, name);
                return r !== REFUSED ? r : refused(arguments);
            };
        });
    }
    joined('toString', Str);
    joined('toLocaleString', localeText);

    // Case mappings copy the whole text.
    var mappings = ['toUpperCase', 'toLowerCase', 'toLocaleUpperCase', 'toLocaleLowerCase'];
    for (var k = 0; k < mappings.length; k++) {
        (function (key) {
            var name = 'String.prototype.' + key;
            install(SP, key, function (call) {
                return function (self, args) {
                    var text = textOf(self);
                    if (text.length > maxChars)
                        return refuse(tooLong, name, maxChars);
                    return call(text, args);
                };
            }, function (original, slow) {
                return function () {
                    var t = this instanceof Str && this.length > maxChars ? null : Str(this);
                    return t !== null && t.length <= maxChars ? apply.call(original, t, arguments)
                                                              : slow(t === null ? this : t, arguments);
                };
            });
        })(mappings[k]);
    }

    // A concat makes one text of all: each is made a text once, here, and
    // counted; the built-in is handed those texts.
    install(SP, 'concat', function (call) {
        var name = 'String.prototype.concat';
        return function (self, args) {
            var text = textOf(self), total = text.length, texts = [];
            if (total > maxChars)
                return refuse(tooLong, name, maxChars);
            for (var i = 0, n = args.length; i < n; i++) {
                var piece = Str(args[i]);
                texts[i] = piece;
                total += piece.length;
                if (total > maxChars)
                    return refuse(tooLong, name, maxChars);
            }
            return call(text, texts);
        };
    }, function (original, slow) {
        // A text and one more.
        return function (a) {
            if (arguments.length !== 1)
                return slow(this, arguments);
            var p = a, t = this instanceof Str && this.length > maxChars ? null : Str(this);
            return t !== null && typeof p === 'string' && t.length + p.length <= maxChars
                ? apply.call(original, t, [p]) : slow(t === null ? this : t, arguments, [p]);
        };
    });

    // The matches of a regular expression, walked as a global replace
    // finds them, on a copy of the expression (so that the script's own
    // keeps its lastIndex; the engine hands back the same object for new
    // RegExp(r)). visit is handed each match as a replacement function
    // gets it: the match, the groups, the index; it gives true to stop.
    function isRegExp(v) { return v !== null && v !== undefined && classOf(v) === '[object RegExp]'; }
    function copyOf(pattern, global) {
        return new Reg(pattern.source, (global ? 'g' : '') + (pattern.ignoreCase ? 'i' : '')
                                           + (pattern.multiline ? 'm' : ''));
    }
    // The walk never throws to stop: an exception that crosses a built-in
    // and is caught leaves the engine reporting its line and backtrace
    // for every later error of the run. Past the stop each match costs a
    // call that returns at once.
    function eachMatch(text, re, visit) {
        var done = false;
        run(replace, text, [re, function () {
            if (!done && visit(arguments))
                done = true;
            return '';
        }]);
    }
    // The number of groups of an expression: those of the one match of
    // the expression or nothing, on an empty text.
    function groupsOf(pattern) {
        var groups = 0;
        eachMatch('', new Reg(pattern.source + '|'), function (m) {
            groups = m.length - 3;
            return true;
        });
        return groups;
    }
    // A global expression makes one piece of text per match, and a
    // replacement function is called for each: more matches than the
    // bound are refused. A text shorter than the bound cannot have that
    // many. Without groups, a split asked for one piece more than the
    // bound, which stops there, finds most calls past the bound at once:
    // each of its pieces ends at a match. The matches are then counted
    // one by one (a split leaves out an empty match where a piece ends).
    function tooManyMatches(text, pattern) {
        if (!isRegExp(pattern) || !pattern.global || text.length < maxElements)
            return false;
        var re = copyOf(pattern, true);
        if (groupsOf(pattern) === 0 && run(split, text, [re, maxElements + 2]).length > maxElements + 1)
            return true;
        var found = 0;
        eachMatch(text, re, function () { return ++found > maxElements; });
        return found > maxElements;
    }

    // A split makes one text per piece. With a text as separator, or an
    // expression without groups, the built-in stops at its limit: it is
    // asked for one piece more than the bound, and refused when it found
    // that many. With groups, each match adds a piece (unless it is empty
    // where the last piece ended) and one per group, and the built-in
    // stops only where that count equals its limit, going on to the end
    // of the text when it steps over it: its pieces are counted
    // beforehand, match by match, as it makes them.
    function splitPieces(text, re, limit) {
        var pieces = 0, p0 = 0, pos = 0, size = text.length;
        eachMatch(text, copyOf(re, true), function (m) {
            var groups = m.length - 3, matched = m[0].length, at = m[groups + 1];
            if (pieces === limit || pos >= size)
                return true;
            if (at !== p0 || matched > 0) {
                pieces++;
                p0 = at + matched;
            }
            pieces += groups;
            pos = at + (matched > 0 ? matched : 1);
            return pieces > maxElements;
        });
        return pieces !== limit ? pieces + 1 : pieces;
    }
    install(SP, 'split', function (call) {
        var name = 'String.prototype.split';
        return function (self, args) {
            var text = textOf(self), separator = argument(args, 0), limit = argument(args, 1);
            limit = limit === undefined ? 4294967295 : limit >>> 0;
            if (isRegExp(separator) && text.length > 0 && groupsOf(separator) > 0) {
                return splitPieces(text, separator, limit) > maxElements ? refuse(tooMany, name, maxElements)
                                                                        : call(text, [separator, limit]);
            }
            var pieces = call(text, [separator, limit > maxElements + 1 ? maxElements + 1 : limit]);
            return pieces.length > maxElements ? refuse(tooMany, name, maxElements) : pieces;
        };
    }, function (original, slow) {
        // A text shorter than the bound of elements has fewer pieces by a
        // text, and by an expression fewer than the matches it can hold
        // (one more than its characters), each with a piece per group (an
        // opening bracket of the expression's source each) and one more.
        return function (a, b) {
            var p = a, q = b, t = this instanceof Str && this.length > maxChars ? null : Str(this);
            return t !== null && t.length < maxElements && (q === undefined || typeof q === 'number')
                && (typeof p === 'string' || apply.call(objectText, p, E) === '[object RegExp]'
                    && (t.length + 2) * (p.source.length + 1) <= maxElements)
                ? apply.call(original, t, [p, q]) : slow(t === null ? this : t, arguments, [p, q]);
        };
    });

    // The array of one match (that of exec, of a match without the "g"
    // flag, of an expression called as a function) is filled in by the
    // engine when it is first read. The engine fills it through the
    // prototypes of arrays, and once any object among them has (or has
    // ever had) a getter or setter it goes back into the filling without
    // end, until the program ends on a full stack. No getter or setter is
    // ever put on Object.prototype or Array.prototype (see below); these
    // calls are refused while either has a prototype other than its own
    // of the start, where an object with one may stand. The call is handed
    // what it works on as texts made here, so that no toString of the
    // script's runs between the look at the prototypes and the call.
    function prototypesChanged() {
        return run(prototypeOf, Obj, [AP]) !== OP || run(prototypeOf, Obj, [OP]) !== null;
    }
    install(SP, 'match', function (call) {
        var name = 'String.prototype.match';
        return function (self, args) {
            var text = textOf(self), pattern = argument(args, 0);
            if (!isRegExp(pattern)) {
                // A text is made an expression by the built-in.
                pattern = Str(pattern);
                if (refusePattern(name, pattern))
                    return REFUSED;
                return prototypesChanged() ? refuseUnsafe(otherChain, name) : call(text, [pattern]);
            }
            if (!pattern.global)
                return prototypesChanged() ? refuseUnsafe(otherChain, name) : call(text, [pattern]);
            return tooManyMatches(text, pattern) ? refuse(tooMany, name, maxElements) : call(text, [pattern]);
        };
    }, function (original, slow) {
        // An expression: a global one finds no more matches in a text
        // shorter than the bound of elements.
        return function (a) {
            var p = a, t = this instanceof Str && this.length > maxChars ? null : Str(this);
            return t !== null && apply.call(objectText, p, E) === '[object RegExp]'
                && (p.global ? t.length < maxElements : prototypeOf(AP) === OP && prototypeOf(OP) === null)
                ? apply.call(original, t, [p]) : slow(t === null ? this : t, arguments, [p]);
        };
    });
    install(Reg.prototype, 'exec', function (call) {
        // Without an argument the engine searches the last text searched.
        return function (self, args) {
            var texts = args.length > 0 ? [Str(args[0])] : [];
            return prototypesChanged() ? refuseUnsafe(otherChain, 'RegExp.prototype.exec') : call(self, texts);
        };
    }, function (original, slow) {
        return function () {
            return typeof arguments[0] === 'string' && prototypeOf(AP) === OP && prototypeOf(OP) === null
                ? apply.call(original, this, arguments) : slow(this, arguments);
        };
    });

    // A replacement text gives, for each match, its own characters and
    // those its "$" patterns stand for, read as the engine reads them:
    // "$$" one, "$&" the match, "$`" and "$'" the text before and after
    // it; with an expression, "$n" and "$nn" a group of that number when
    // the expression has it (the two digits when it has that many groups,
    // else the first alone), and nothing else ("$0", "$00", a "$" with a
    // higher number or another character stays as written). The plan
    // holds the count of characters written as they are and, for each
    // pattern, what it stands for: -1 the match, -2 the text before, -3
    // the text after, a number a group.
    function digitOf(c) { return c >= '0' && c <= '9' ? +c : -1; }
    function readReplacement(rep, expression, groups) {
        var plan = blank(), n = rep.length, count = 0, literal = n;
        var i = run(indexOf, rep, ['$']);
        while (i >= 0 && i + 1 < n) {
            var c = run(charAt, rep, [i + 1]), ref = 0, taken = 2, d = digitOf(c);
            if (c === '$') {
                literal--;
                i = run(indexOf, rep, ['$', i + 2]);
                continue;
            }
            if (c === '&') {
                ref = -1;
            } else if (c === '`') {
                ref = -2;
            } else if (c === "'") {
                ref = -3;
            } else if (expression && d >= 0 && d <= groups) {
                ref = d;
                var d2 = i + 2 < n ? digitOf(run(charAt, rep, [i + 2])) : -1;
                if (d2 >= 0 && 10 * d + d2 <= groups) {
                    ref = 10 * d + d2;
                    taken = 3;
                }
            }
            if (ref === 0) {
                i = run(indexOf, rep, ['$', i + 1]);
                continue;
            }
            literal -= taken;
            plan[count++] = ref;
            i = run(indexOf, rep, ['$', i + taken]);
        }
        plan.literal = literal;
        plan.count = count;
        return plan;
    }
    // What the plan gives for one match: its length, its index, the
    // length of the whole text, and the groups' texts (m, as a
    // replacement function gets them).
    function expansion(plan, matched, at, size, m) {
        var total = plan.literal;
        for (var i = 0; i < plan.count; i++) {
            var ref = plan[i];
            if (ref === -1)
                total += matched;
            else if (ref === -2)
                total += at;
            else if (ref === -3)
                total += size - at - matched;
            else if (typeof m[ref] === 'string')
                total += m[ref].length;
        }
        return total;
    }
    // The length of the text a replace makes with a replacement text; -1
    // when it has more matches than the bound. Past the bound the count
    // may stop short: it is then past the bound all the same.
    function replacedLength(text, pattern, rep) {
        var size = text.length;
        if (!isRegExp(pattern)) {
            var at = run(indexOf, text, [pattern]);
            if (at < 0)
                return size;
            return size - pattern.length + expansion(readReplacement(rep, false, 0), pattern.length, at, size, null);
        }
        var total = size, found = 0, plan = null;
        eachMatch(text, copyOf(pattern, pattern.global), function (m) {
            var groups = m.length - 3, matched = m[0].length, at = m[groups + 1];
            if (plan === null)
                plan = readReplacement(rep, true, groups);
            if (++found > maxElements) {
                total = -1;
                return true;
            }
            total += expansion(plan, matched, at, size, m) - matched;
            // The rest of the text can take off no more than its length.
            return total - (size - at - matched) > maxChars;
        });
        return total;
    }
    install(SP, 'replace', function (call) {
        var name = 'String.prototype.replace';
        return function (self, args) {
            var text = textOf(self), pattern = argument(args, 0), rep = argument(args, 1);
            if (tooManyMatches(text, pattern))
                return refuse(tooMany, name, maxElements);
            // A search that is no expression is made a text once, here.
            if (!isRegExp(pattern))
                pattern = Str(pattern);
            if (typeof rep === 'function') {
                // What the function gives is known only as it gives it:
                // each result is counted, made a text here, and past the
                // bound the rest are left empty, so that the call ends at
                // once and is refused. The function is called by a
                // built-in, as by the engine's replace: it sees no caller.
                var own = rep, total = text.length, over = false;
                var counting = function (matched) {
                    if (over)
                        return '';
                    var piece = Str(run(own, undefined, arguments));
                    total += piece.length - Str(matched).length;
                    if (total > maxChars) {
                        over = true;
                        return '';
                    }
                    return piece;
                };
                var made = call(text, [pattern, counting]);
                own = undefined;
                return over ? refuse(tooLong, name, maxChars) : made;
            }
            rep = Str(rep);
            // Most calls are small enough to need no count: at most one
            // match more than the text has characters, none giving more
            // than the replacement's other characters and, for each "$",
            // the whole text (or the three characters of "$nn").
            var dollars = rep.length - run(replace, rep, [new Reg('\\$', 'g'), '']).length;
            var most = text.length > 3 ? text.length : 3;
            var matches = isRegExp(pattern) && pattern.global ? text.length + 1 : 1;
            if (text.length + matches * (rep.length - dollars + dollars * most) > maxChars) {
                var length = replacedLength(text, pattern, rep);
                if (length < 0)
                    return refuse(tooMany, name, maxElements);
                if (length > maxChars)
                    return refuse(tooLong, name, maxChars);
            }
            return call(text, [pattern, rep]);
        };
    }, function (original, slow) {
        // A replacement text into a text too short for any result to reach
        // the bound, by the count above with each character of the
        // replacement a "$" (and at least three characters for each).
        return function (a, b) {
            var p = a, q = b, t = this instanceof Str && this.length > maxChars ? null : Str(this);
            return t !== null && typeof q === 'string'
                && (typeof p === 'string' || apply.call(objectText, p, E) === '[object RegExp]')
                && t.length < maxElements && (t.length + 3) * (1 + (t.length + 1) * q.length) <= maxChars
                ? apply.call(original, t, [p, q]) : slow(t === null ? this : t, arguments, [p, q]);
        };
    });

    // The markup methods of texts write the text, the argument if they
    // take one (anchor, fontcolor, fontsize, link) and the tags around
    // them: the tags are what the built-in writes for empty texts. Each is
    // handed the texts counted.
    var markups = ['anchor', 'big', 'blink', 'bold', 'fixed', 'fontcolor', 'fontsize', 'italics', 'link', 'small',
                   'strike', 'sub', 'sup'];
    for (var k = 0; k < markups.length; k++) {
        (function (key) {
            if (typeof SP[key] !== 'function')
                return;
            var name = 'String.prototype.' + key;
            install(SP, key, function (call) {
                // Learnt from the built-in on the first call, not for
                // every engine made: most scripts never call these.
                var withArgument, tags = -1;
                return function (self, args) {
                    if (tags < 0) {
                        withArgument = call('', []) !== call('', ['\u0001']);
                        tags = call('', ['']).length;
                    }
                    var text = textOf(self), total = tags + text.length, texts = [];
                    if (withArgument) {
                        texts[0] = Str(argument(args, 0));
                        total += texts[0].length;
                    }
                    if (total > maxChars)
                        return refuse(tooLong, name, maxChars);
                    return call(text, texts);
                };
            });
        })(markups[k]);
    }

    // An error as text is its name (or "Error"), and ": " with its
    // message when it has one. Each is read and made a text once, in the
    // built-in's order, and the built-in is handed those texts.
    var EP = Error.prototype;
    install(EP, 'toString', function (call) {
        return function (self, args) {
            var o = Obj(self), texts = blank(), total = 5;
            var errorName = o.name;
            if (errorName !== undefined) {
                put(texts, 'name', Str(errorName));
                total = texts.name.length;
            }
            var message = o.message;
            if (message !== undefined) {
                put(texts, 'message', Str(message));
                total += 2 + texts.message.length;
            }
            if (total > maxChars)
                return refuse(tooLong, 'Error.prototype.toString', maxChars);
            return call(texts, args);
        };
    });

    // The print of the script engine joins its arguments, made texts, with
    // a space between two: an apply hands it up to the bound of elements,
    // each as long as the bound of texts. Each is made a text once and
    // counted; the built-in is handed those texts.
    if (typeof global.print === 'function') {
        install(global, 'print', function (call) {
            return function (self, args) {
                var texts = [], total = 0;
                for (var i = 0, n = args.length; i < n; i++) {
                    texts[i] = Str(args[i]);
                    total += (i > 0 ? 1 : 0) + texts[i].length;
                    if (total > maxChars)
                        return refuse(tooLong, 'print', maxChars);
                }
                return call(self, texts);
            };
        });
    }

    // The escapes of the global object walk the whole text and make at
    // least as many characters; escape makes up to six for one, and takes
    // that much longer. The URI codings make up to nine for one (three
    // bytes of UTF-8, each as "%XX"): what they make of a text that could
    // pass the bound is counted. The decodings make at most one for one.
    var escapes = [['escape', 6, null], ['unescape', 1, null], ['encodeURI', 9, URI],
                   ['encodeURIComponent', 9, URI_COMPONENT], ['decodeURI', 1, null], ['decodeURIComponent', 1, null]];
    for (var k = 0; k < escapes.length; k++) {
        (function (key, factor, kind) {
            install(global, key, function (call) {
                return function (self, args) {
                    var text = textOf(argument(args, 0)), made = text.length * factor;
                    if (kind !== null && made > maxChars)
                        made = measure(kind, text);
                    if (made > maxChars)
                        return refuse(tooLong, key, maxChars);
                    return call(self, [text]);
                };
            });
        })(escapes[k][0], escapes[k][1], escapes[k][2]);
    }

    // The size of a JSON text is known only while it is made: a replacer
    // counts what the built-in writes for each key and value it is shown
    // (after the script's own replacer and toJSON): the texts with their
    // quotes and escapes ("\u0001" is six characters), the numbers, and
    // the line and indentation each member gets at its depth. An array is
    // counted before the built-in walks it, by its length alone (a hole
    // is written "null"): its places as elements gone through, with every
    // array met before it, and as characters, each with its comma and its
    // indented line. Past a bound it
    // drops every value, so that the walk ends at once, and the call is
    // refused. The depth of a member is that of its holder: the holders
    // are kept on a stack as the built-in walks them, depth first.
    //
    // A list of keys is kept by handing the built-in, in place of each
    // object, a copy of the listed keys in the list's order, which it
    // writes as it would have written the object. Each copy knows the
    // object it was made from and the copy that holds it: an object inside
    // itself is refused as the built-in refuses it.
    function keyList(list) {
        var n = lengthOf(list);
        if (n > maxElements)
            return null;
        var keys = blank(), names = blank(), seen = blank(), count = 0;
        for (var i = 0; i < n; i++) {
            var v = list[i], kind = typeof v;
            if (kind === 'object' && v !== null)
                kind = classOf(v);
            if (kind !== 'string' && kind !== 'number' && kind !== '[object String]' && kind !== '[object Number]')
                continue;
            var key = Str(v);
            if (run(hasOwn, seen, ['$' + key]))
                continue;
            put(seen, '$' + key, true);
            put(names, count++, key);
        }
        keys.names = names;
        keys.seen = seen;
        keys.count = count;
        return keys;
    }
    install(JSON, 'stringify', function (call) {
        return function (self, args) {
            var value = argument(args, 0), replacer = argument(args, 1), space = argument(args, 2);
            var own = typeof replacer === 'function' ? replacer : null;
            var keys = null, link = '\u0001', gap = '';
            if (!own && replacer !== null && typeof replacer === 'object' && classOf(replacer) === '[object Array]') {
                keys = keyList(replacer);
                if (!keys)
                    return refuse(tooMany, 'JSON.stringify', maxElements);
                while (run(hasOwn, keys.seen, ['$' + link]))
                    link += '\u0001';
            }
            // The indentation, as the built-in reads it, handed to it as
            // that text: a String object's toString has no second turn.
            if (space !== undefined && space !== null) {
                if (typeof space === 'object') {
                    var spaceKind = classOf(space);
                    if (spaceKind === '[object Number]')
                        space = +space;
                    else if (spaceKind === '[object String]')
                        space = Str(space);
                }
                if (typeof space === 'number') {
                    for (var g = 0; g < 10 && g + 1 <= space; g++)
                        gap += ' ';
                } else if (typeof space === 'string') {
                    gap = run(sliceString, space, [0, 10]);
                }
            }
            var total = 0, walked = 0, tooManyElements = false;
            // Beside each holder, whether it is an array: known when it
            // is pushed, read for each of its members.
            var holders = [], arrays = [], top = 0;
            function copy(holder, value, kind) {
                var up = run(hasOwn, holder, [link]) ? holder[link] : null;
                for (var from = up; from; from = from.parent) {
                    if (from.origin === value)
                        throw new TypeErr('JSON.stringify cannot serialize cyclic structures.');
                }
                var made;
                if (kind === '[object Array]') {
                    var n = lengthOf(value);
                    if (n > maxElements) {
                        tooManyElements = true;
                        return undefined;
                    }
                    made = [];
                    for (var i = 0; i < n; i++)
                        made[i] = value[i];
                } else {
                    made = blank();
                    // The built-in writes the listed keys the object has
                    // of its own, enumerable or not.
                    for (var k = 0; k < keys.count; k++) {
                        var key = keys.names[k];
                        if (run(hasOwn, value, [key]))
                            put(made, key, value[key]);
                    }
                }
                var origin = blank();
                origin.origin = value;
                origin.parent = up;
                defineProperty(made, link, field(origin, false));
                return made;
            }
            // Called for each member, a primitive one (the most common) in
            // a few statements and one native count of its texts.
            var counting = function (key, member) {
                if (total > maxChars || tooManyElements)
                    return undefined;
                var value = own ? run(own, this, arguments) : member;
                while (top > 0 && holders[top - 1] !== this)
                    holders[--top] = undefined;
                if (top === 0) {
                    arrays[top] = isArray(this);
                    holders[top++] = this;
                }
                var type = typeof value, kind;
                if (type === 'object' && value !== null) {
                    // Text, number and truth objects are written as their
                    // values, made here once.
                    kind = classOf(value);
                    if (kind === '[object String]')
                        value = Str(value);
                    else if (kind === '[object Number]')
                        value = +value;
                    else if (kind === '[object Boolean]')
                        value = run(booleanValue, value, []);
                    type = typeof value;
                }
                // A member of an object: its comma, its key and colon, and
                // with indentation its line, indented to its depth. Those
                // of an array's members, and one character of each value,
                // were counted with the array. A text value is counted
                // with its key.
                var text = type === 'string';
                if (arrays[top - 1])
                    total += text ? measure(JSON_TEXT, value) - 1 : -1;
                else
                    total += 2 + (gap ? 2 + (top - 1) * gap.length : 0)
                             + (text ? measure(JSON_TEXT, Str(key), value) : measure(JSON_TEXT, Str(key)));
                if (type === 'number') {
                    total += Str(value).length;
                } else if (type === 'object' && value !== null) {
                    // An array is gone through element by element. The
                    // built-in goes through the holders it is writing, from
                    // the outermost, for each object it starts: objects
                    // nested 200,000 deep took ten seconds. With a list of
                    // keys, each object's copy goes through the list: fifty
                    // objects and a million keys took a minute and a half.
                    // Its kind was read above.
                    var places = kind === '[object Array]' ? lengthOf(value) : 0;
                    walked += kind === '[object Array]' ? places : top + (keys ? keys.count : 0);
                    if (walked > maxElements) {
                        tooManyElements = true;
                        return undefined;
                    }
                    // Its brackets, the closing one on a line of its own.
                    total += 2 + (gap ? 1 + (top - 1) * gap.length : 0);
                    // The built-in writes every place of an array, a hole
                    // or a value dropped past the bound as "null", each
                    // with its comma and its indented line one level
                    // deeper: they are counted before it walks them, with
                    // one character of each value.
                    total += places * (2 + (gap ? 2 + top * gap.length : 0));
                    if (total > maxChars)
                        return undefined;
                    if (keys)
                        value = copy(this, value, kind);
                    arrays[top] = kind === '[object Array]';
                    holders[top++] = value;
                } else if (!text) {
                    // A truth value, null, or nothing written (undefined,
                    // a function).
                    total += 5;
                }
                return total > maxChars || tooManyElements ? undefined : value;
            };
            var text = call(self, args.length > 2 ? [value, counting, gap] : [value, counting]);
            holders = undefined;
            if (tooManyElements)
                return refuse(tooMany, 'JSON.stringify', maxElements);
            return total > maxChars ? refuse(tooLong, 'JSON.stringify', maxChars) : text;
        };
    });

    // A call through apply hands the called function an argument list
    // as long as the array: more than the bound are refused (the engine
    // ended the program on one of four thousand million).
    //
    // A string method called through call or apply with a null or
    // undefined this works on the text "null" or "undefined" ("null" when
    // no this is given at all), as the built-in does; the wrappers, script
    // functions, would see the global object there, as they do for a call
    // without a this, where the built-in works on the global object too.
    // So call and apply hand the wrappers of String.prototype that text as
    // their this: nothing is kept between the call and the wrapper.
    //
    // The engine writes the parameters of every frame into the backtrace
    // of an error thrown below it: these two let go of theirs before they
    // call, and call the built-in directly, so that a long text they pass
    // on is not written there.
    var FP = Function.prototype, applyAll = FP.apply, callOne = FP.call;
    function isTextMethod(f) {
        var k = 0;
        for (; k < textCount && textMethods[k] !== f; k++) {}
        return k < textCount;
    }
    var applyWrapper = function (a, b) {
        var thisArg = a, list = b, n = 0, given = arguments.length;
        letGo(arguments);
        if (list !== null && typeof list === 'object')
            n = lengthOf(list);
        if (n > maxElements) {
            list = undefined;
            refuse(tooMany, 'Function.prototype.apply', maxElements);
            throw new refusalType(refusal);
        }
        if ((thisArg === null || thisArg === undefined) && isTextMethod(this)) {
            thisArg = given ? Str(thisArg) : 'null';
            given = given || 1;
        }
        return apply.call(applyAll, this, given > 1 ? [thisArg, list] : given ? [thisArg] : []);
    };
    var callWrapper = function (a) {
        var args = run(sliceAll, arguments, []);
        letGo(arguments);
        if ((args.length === 0 || args[0] === null || args[0] === undefined) && isTextMethod(this))
            args[0] = args.length ? Str(args[0]) : 'null';
        return apply.call(callOne, this, args);
    };
    defineProperty(FP, 'apply', field(applyWrapper, false));
    defineProperty(FP, 'call', field(callWrapper, false));
    if (FP.apply !== applyWrapper || FP.call !== callWrapper)
        throw new TypeErr('built-in apply or call not replaced');

    // The constructors that make code or an expression from texts made at
    // run time. Each takes the place of the built-in under its name and as
    // its prototype's constructor, keeping that prototype, so that "new",
    // instanceof and the prototype's methods stay as they were.
    function constructor(holder, key, check) {
        var original = holder[key], proto = original.prototype;
        // Made by "new": a fresh object of the prototype.
        function made(self) {
            return self !== global && self !== undefined && self !== null && typeof self === 'object'
                && prototypeOf(self) === proto && !run(hasOwn, self, ['constructor']);
        }
        var w = wrapper(original.length === 1 ? 1 : 2, function (self, args) {
            return check(made(self), args, original);
        });
        // A function's own prototype cannot change its other attributes.
        var own = blank();
        own.value = proto;
        own.writable = false;
        defineProperty(w, 'prototype', own);
        defineProperty(proto, 'constructor', field(w, false));
        defineProperty(holder, key, field(w, false));
        if (holder[key] !== w || proto.constructor !== w)
            throw new TypeErr('built-in ' + key + ' not replaced');
        return w;
    }
    // The Function constructor joins its parameters and its body into one
    // text, and compiles it: the joined text is counted.
    constructor(global, 'Function', function (made, args, original) {
        var texts = [], total = 0;
        for (var i = 0, n = args.length; i < n; i++) {
            texts[i] = Str(args[i]);
            total += texts[i].length + 1;
            if (total > maxChars)
                return refuse(tooLong, 'Function', maxChars);
        }
        return run(original, undefined, texts);
    });
    // An expression made from a text: the engine compiles its groups
    // recursively, and ended the program on some twenty thousand nested
    // groups; a group repeated by "+" or a count is compiled twice, and
    // nineteen such groups, one inside the other, ended it too. Nesting
    // past the bounds is refused, and so is an expression whose repeated
    // groups make it longer than the bound of texts.
    function refusePattern(name, text) {
        var weight = measure(PATTERN, text);
        if (weight === -1) {
            refuse(tooDeep, name, maxGroupDepth);
            return true;
        }
        if (weight === -2) {
            refuse(tooDeep, name, maxRepeatDepth);
            return true;
        }
        // Repeated groups make it longer than its text.
        if (weight > text.length && weight > maxChars) {
            refuse(tooLong, name, maxChars);
            return true;
        }
        return false;
    }
    var RegExpStatics = ['input', '$_', 'multiline', '$*', 'lastMatch', '$&', 'lastParen', '$+', 'leftContext',
                         '$`', 'rightContext', "$'", '$1', '$2', '$3', '$4', '$5', '$6', '$7', '$8', '$9'];
    var RegExpWrapper = constructor(global, 'RegExp', function (made, args, original) {
        var pattern = argument(args, 0), flags = argument(args, 1);
        if (!isRegExp(pattern)) {
            pattern = pattern === undefined ? '' : Str(pattern);
            if (refusePattern('RegExp', pattern))
                return REFUSED;
        }
        // Called as a function with an expression and no flags, the
        // built-in gives that expression back; with "new", a copy.
        return made ? new original(pattern, flags) : (args.length > 1 ? original(pattern, flags) : original(pattern));
    });
    // The last match's texts, kept by the built-in constructor.
    for (var k = 0; k < RegExpStatics.length; k++) {
        (function (name) {
            var d = blank();
            d.get = function () { return Reg[name]; };
            d.set = function (v) { Reg[name] = v; };
            d.enumerable = false;
            d.configurable = false;
            defineProperty(RegExpWrapper, name, d);
        })(RegExpStatics[k]);
    }
    if (typeof Reg.prototype.compile === 'function') {
        install(Reg.prototype, 'compile', function (call) {
            return function (self, args) {
                var pattern = argument(args, 0);
                if (!isRegExp(pattern)) {
                    pattern = pattern === undefined ? '' : Str(pattern);
                    if (refusePattern('RegExp.prototype.compile', pattern))
                        return REFUSED;
                }
                return call(self, args.length > 1 ? [pattern, args[1]] : [pattern]);
            };
        });
    }
    install(SP, 'search', function (call) {
        var name = 'String.prototype.search';
        return function (self, args) {
            var text = textOf(self), pattern = argument(args, 0);
            if (!isRegExp(pattern) && pattern !== undefined) {
                pattern = Str(pattern);
                if (refusePattern(name, pattern))
                    return REFUSED;
            }
            return call(text, args.length > 0 ? [pattern] : []);
        };
    }, function (original, slow) {
        return function (a) {
            var n = arguments.length, p = a, t = this instanceof Str && this.length > maxChars ? null : Str(this);
            return t !== null && apply.call(objectText, p, E) === '[object RegExp]'
                ? apply.call(original, t, [p]) : slow(t === null ? this : t, arguments, n > 0 ? [p] : []);
        };
    });

    // The built-ins that list an object's own names make a name for each
    // character of a String object: four million took five seconds, and
    // those that define properties from such a list (defineProperties,
    // create) eight. Its own indices are as many as its length. An array
    // gets a name for each element it holds, as many as its length at
    // most: three million took three seconds, ten times what the script
    // took to fill them in. Its length is counted, as the other walks of
    // an array count it.
    function ownIndices(v) {
        if (v === null || typeof v !== 'object')
            return 0;
        var kind = classOf(v);
        return kind === '[object String]' ? run(stringValue, v, []).length : kind === '[object Array]' ? lengthOf(v) : 0;
    }
    var listing = [[Obj, 'keys', 'Object.keys', 0], [Obj, 'getOwnPropertyNames', 'Object.getOwnPropertyNames', 0],
                   [Obj, 'create', 'Object.create', 1]];
    for (var k = 0; k < listing.length; k++) {
        (function (holder, key, name, at) {
            install(holder, key, function (call) {
                return function (self, args) {
                    return ownIndices(argument(args, at)) > maxElements ? refuse(tooMany, name, maxElements)
                                                                        : call(self, args);
                };
            });
        })(listing[k][0], listing[k][1], listing[k][2], listing[k][3]);
    }

    // No getter or setter is ever put on Object.prototype or
    // Array.prototype: the engine cannot fill the array of a match once
    // one is there, even after it is deleted (see exec above), and an
    // expression called as a function makes that array with no wrapper in
    // between. A description is read once, field by field as the engine
    // reads it, into a copy without a prototype, which is what is checked
    // and what the built-in is handed: a getter of the description's own
    // cannot add a "get" after the check.
    var fields = ['enumerable', 'configurable', 'value', 'writable', 'get', 'set'];
    function descriptionOf(d) {
        if (d === null || (typeof d !== 'object' && typeof d !== 'function'))
            return d;
        var copy = blank();
        for (var i = 0; i < fields.length; i++) {
            if (fields[i] in d)
                put(copy, fields[i], d[fields[i]]);
        }
        return copy;
    }
    function isAccessor(d) {
        return d !== null && typeof d === 'object' && (run(hasOwn, d, ['get']) || run(hasOwn, d, ['set']));
    }
    function guarded(o) { return o === OP || o === AP; }
    install(Obj, 'defineProperty', function (call) {
        var name = 'Object.defineProperty';
        return function (self, args) {
            var o = argument(args, 0);
            if (!guarded(o))
                return call(self, args);
            var d = descriptionOf(argument(args, 2));
            return isAccessor(d) ? refuseUnsafe(noAccessor, name) : call(self, [o, argument(args, 1), d]);
        };
    });
    install(Obj, 'defineProperties', function (call) {
        var name = 'Object.defineProperties';
        return function (self, args) {
            var o = argument(args, 0), list = argument(args, 1);
            if (ownIndices(list) > maxElements)
                return refuse(tooMany, name, maxElements);
            if (!guarded(o) || list === null || list === undefined)
                return call(self, args);
            list = Obj(list);
            var names = run(ownKeys, Obj, [list]), copy = blank();
            for (var i = 0, n = names.length; i < n; i++) {
                var d = descriptionOf(list[names[i]]);
                if (isAccessor(d))
                    return refuseUnsafe(noAccessor, name);
                put(copy, names[i], d);
            }
            return call(self, [o, copy]);
        };
    });
    var definers = ['__defineGetter__', '__defineSetter__'];
    for (var k = 0; k < definers.length; k++) {
        (function (key) {
            var name = 'Object.prototype.' + key;
            install(OP, key, function (call) {
                return function (self, args) {
                    return guarded(self) ? refuseUnsafe(noAccessor, name) : call(self, args);
                };
            });
        })(definers[k]);
    }
})
