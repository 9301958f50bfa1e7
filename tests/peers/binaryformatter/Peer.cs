// A real BinaryFormatter over the C# mirrors of the save records (Mirrors.cs, written by save_mirror).
//   mono GameRecords.exe roundtrip IN OUT   reads a raw stream into the mirrors and writes it again
//   mono GameRecords.exe generate OUT       writes a full account, the same bytes on every run
//   mono GameRecords.exe time IN ROUNDS     times reading and writing a raw stream in memory
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

public static class Peer {
    public static int Main(string[] args) {
        try {
            if (args.Length == 3 && args[0] == "roundtrip") {
                object graph;
                using (var input = File.OpenRead(args[1])) graph = new BinaryFormatter().Deserialize(input);
                Write(graph, args[2]);
                return 0;
            }
            if (args.Length == 3 && args[0] == "time") {
                Time(File.ReadAllBytes(args[1]), int.Parse(args[2]));
                return 0;
            }
            if (args.Length == 2 && args[0] == "generate") {
                var builder = new AccountBuilder();
                object account = builder.Build(typeof(DataManager.GameData));
                List<string> missed = builder.Unfilled();
                if (missed.Count > 0) {
                    Console.Error.WriteLine("peer: members never filled: " + string.Join(", ", missed));
                    return 1;
                }
                Write(account, args[1]);
                return 0;
            }
        } catch (Exception e) {
            Console.Error.WriteLine("peer: " + e);
            return 1;
        }
        Console.Error.WriteLine("usage: GameRecords.exe roundtrip IN OUT | generate OUT | time IN ROUNDS");
        return 2;
    }

    // Deserialize and Serialize of one stream in memory: 10 warm-up rounds, then ROUNDS timed
    // ones each way; prints the mean and the best in milliseconds.
    static void Time(byte[] bytes, int rounds) {
        var formatter = new BinaryFormatter();
        object graph = null;
        var read = new List<double>();
        var write = new List<double>();
        int length = 0;
        for (int i = 0; i < 10 + rounds; ++i) {
            var watch = System.Diagnostics.Stopwatch.StartNew();
            using (var input = new MemoryStream(bytes, false)) graph = formatter.Deserialize(input);
            watch.Stop();
            if (i >= 10) read.Add(watch.Elapsed.TotalMilliseconds);
            watch = System.Diagnostics.Stopwatch.StartNew();
            using (var output = new MemoryStream(bytes.Length)) {
                formatter.Serialize(output, graph);
                length = (int)output.Length;
            }
            watch.Stop();
            if (i >= 10) write.Add(watch.Elapsed.TotalMilliseconds);
        }
        Console.WriteLine("stream bytes {0}, written {1}, rounds {2}", bytes.Length, length, rounds);
        Console.WriteLine("Deserialize mean {0:F3} ms best {1:F3} ms", read.Average(), read.Min());
        Console.WriteLine("Serialize   mean {0:F3} ms best {1:F3} ms", write.Average(), write.Min());
    }

    static void Write(object graph, string path) {
        using (var output = File.Create(path)) new BinaryFormatter().Serialize(output, graph);
    }
}

// Fills every member of every record reached from the root, deterministically: the first time a
// member is filled its value is never the default; later fillings vary (false, zero, null,
// empty). Base-typed members get each derived record in turn, some records are shared, maps lose
// entries after they are filled and gain one after that.
public sealed class AccountBuilder {
    const BindingFlags Fields = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly;
    const int MaxDepth = 10;

    int counter = 1;
    readonly Dictionary<FieldInfo, int> fillings = new Dictionary<FieldInfo, int>();
    readonly Dictionary<Type, List<object>> made = new Dictionary<Type, List<object>>();
    readonly Dictionary<Type, int> derivedTurn = new Dictionary<Type, int>();
    readonly Type[] records = typeof(AccountBuilder).Assembly.GetTypes();

    int Next() { return counter++; }

    public object Build(Type root) { return NewRecord(root, 0); }

    // The members of the mirrors the account never reached (so never held a value there).
    public List<string> Unfilled() {
        var missed = new List<string>();
        foreach (Type t in records.OrderBy(r => r.FullName, StringComparer.Ordinal)) {
            if (!t.IsSerializable || t.IsEnum) continue;
            foreach (FieldInfo f in t.GetFields(Fields)) {
                if (!fillings.ContainsKey(f)) missed.Add(t.FullName + "." + f.Name);
            }
        }
        return missed;
    }

    // filling: how often this member was filled before (0 = first time); plain: never null texts.
    object Value(Type t, int depth, int filling, bool plain) {
        bool first = filling == 0;
        int n = Next();
        if (t == typeof(bool)) return first || n % 2 == 0;
        if (t == typeof(sbyte)) return (sbyte)(first ? -(n % 100) - 1 : n % 120 - 60);
        if (t == typeof(byte)) return (byte)(n % 250 + 1);
        if (t == typeof(short)) return (short)(first ? -(n % 30000) - 1 : n * 7 % 30000);
        if (t == typeof(ushort)) return (ushort)(n * 7 % 60000 + 1);
        if (t == typeof(int)) return first ? n * 7919 : (n % 5 == 0 ? 0 : (n % 2 == 0 ? -n * 31 : int.MaxValue - n));
        if (t == typeof(uint)) return (uint)(4000000000u - (uint)n);
        if (t == typeof(long)) return first ? 123456789012L * n : (n % 5 == 0 ? 0L : -9000000000L - n);
        if (t == typeof(ulong)) return 18000000000000000000UL + (ulong)n;
        if (t == typeof(float)) return first ? n * 0.1f + 0.3f : (n % 5 == 0 ? 0f : -n / 3f);
        if (t == typeof(double)) return first ? 123456789012.5 + n : (n % 5 == 0 ? 0.0 : n / 7.0 - 1e-9);
        if (t == typeof(DateTime)) return Date(n);
        if (t == typeof(TimeSpan)) return new TimeSpan(first ? n * 10000019L : -n * 77L);
        if (t == typeof(DateTime?)) return first || n % 3 != 0 ? (DateTime?)Date(n) : null;
        if (t == typeof(string)) return Text(n, first, plain);
        if (t.IsEnum) return EnumValue(t, n, first);
        if (t == typeof(object)) {
            if (!first && n % 3 == 0) return null;
            Type e = Mirrors.BoxedEnums[n % Mirrors.BoxedEnums.Length];
            return EnumValue(e, n, true);
        }
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) return List(t, depth, first, plain);
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(Dictionary<,>)) return Map(t, depth, first, plain);
        if (t.IsValueType) return NewRecord(t, depth);
        return Record(t, depth, first);
    }

    static DateTime Date(int n) {
        var kind = (DateTimeKind)(n % 3);
        return new DateTime(636000000000000000L + n * 1234567891L, kind);
    }

    // Texts are interned, so equal texts are one object, as the game keeps them.
    static string Text(int n, bool first, bool plain) {
        if (!first && !plain && n % 4 == 0) return null;
        if (!first && n % 6 == 0) return "";
        if (n % 5 == 0) return string.Intern("\uD55C\uAE00 " + (n % 3));
        return string.Intern("text " + n);
    }

    static object EnumValue(Type t, int n, bool first) {
        Array values = Enum.GetValues(t);
        int pick = n % values.Length;
        object v = values.GetValue(pick);
        // The first value is often the default (None); a first filling takes another one.
        if (first && Convert.ToInt32(v) == 0 && values.Length > 1) v = values.GetValue((pick + 1) % values.Length);
        return v;
    }

    object Record(Type t, int depth, bool first) {
        if (depth >= MaxDepth) return null;
        if (!first && Next() % 5 == 0) return null;
        List<object> earlier;
        if (!first && made.TryGetValue(t, out earlier) && earlier.Count > 0 && Next() % 4 == 0) {
            return earlier[Next() % earlier.Count];  // a shared record
        }
        return NewRecord(Pick(t), depth);
    }

    // The declared class and the classes derived from it, in turn.
    Type Pick(Type declared) {
        var kinds = records.Where(r => declared.IsAssignableFrom(r) && !r.IsAbstract).OrderBy(r => r.FullName, StringComparer.Ordinal).ToList();
        int turn;
        derivedTurn.TryGetValue(declared, out turn);
        derivedTurn[declared] = turn + 1;
        // The most derived first, so the class's first record holds a derived one.
        kinds.Sort((a, b) => Depth(b).CompareTo(Depth(a)));
        return kinds[turn % kinds.Count];
    }

    static int Depth(Type t) {
        int d = 0;
        for (Type b = t.BaseType; b != null; b = b.BaseType) ++d;
        return d;
    }

    object NewRecord(Type t, int depth) {
        object o = FormatterServices.GetUninitializedObject(t);
        if (!t.IsValueType) {
            List<object> list;
            if (!made.TryGetValue(t, out list)) made[t] = list = new List<object>();
            list.Add(o);
        }
        for (Type level = t; level != null && level != typeof(object) && level != typeof(ValueType); level = level.BaseType) {
            foreach (FieldInfo f in level.GetFields(Fields).OrderBy(f => f.MetadataToken)) {
                int filling;
                fillings.TryGetValue(f, out filling);
                fillings[f] = filling + 1;
                bool plain = f.GetCustomAttributes(typeof(PlainTextAttribute), false).Length > 0;
                f.SetValue(o, Value(f.FieldType, depth + 1, filling, plain));
            }
        }
        return o;
    }

    object List(Type t, int depth, bool first, bool plain) {
        if (depth >= MaxDepth || (!first && Next() % 7 == 0)) return null;
        Type e = t.GetGenericArguments()[0];
        var list = (IList)Activator.CreateInstance(t);
        int count = first ? 3 : Next() % 6;
        for (int i = 0; i < count; ++i) {
            // Elements are added one by one, as the game fills its lists.
            list.Add(Value(e, depth + 1, first && i == 0 ? 0 : 1, plain));
        }
        return list;
    }

    object Map(Type t, int depth, bool first, bool plain) {
        if (depth >= MaxDepth || (!first && Next() % 7 == 0)) return null;
        Type[] kv = t.GetGenericArguments();
        var map = (IDictionary)Activator.CreateInstance(t);
        int count = first ? 4 : Next() % 5;
        var keys = new List<object>();
        for (int i = 0; keys.Count < count && i < count * 8; ++i) {
            object k = Key(kv[0], Next());
            if (k == null || map.Contains(k)) continue;
            map.Add(k, Value(kv[1], depth + 1, first && keys.Count == 0 ? 0 : 1, plain));
            keys.Add(k);
        }
        if (keys.Count >= 3) {
            // Removals leave free slots; the next addition fills the last one freed.
            map.Remove(keys[1]);
            map.Remove(keys[0]);
            for (int i = 0; i < 8; ++i) {
                object k = Key(kv[0], Next());
                if (k == null || map.Contains(k)) continue;
                map.Add(k, Value(kv[1], depth + 1, 1, plain));
                break;
            }
        }
        return map;
    }

    static object Key(Type t, int n) {
        if (t.IsEnum) {
            Array values = Enum.GetValues(t);
            return values.GetValue(n % values.Length);
        }
        if (t == typeof(int)) return n % 3 == 0 ? -n : n;
        if (t == typeof(long)) return (long)n << 33;
        if (t == typeof(string)) return string.Intern("key " + n);
        return null;
    }
}
