"""Writes Tiled maps (.tmj) from world-unit descriptions: x grows right from
the map's left edge, y grows up from the map's vertical middle, one tile is
one metre (the level loader's conventions)."""
import json

PPU = 32


class Map:
    def __init__(self, width, height=20):
        self.w, self.h = width, height
        self.next_id = 1
        self.layers = {}
        self.order = []
        self.props = []

    def layer(self, name, extra=None):
        if name not in self.layers:
            self.layers[name] = {"name": name, "objects": [], "props": extra or []}
            self.order.append(name)
        return self.layers[name]

    def _py(self, y):
        return round((self.h / 2 - y) * PPU, 3)

    def _obj(self, layer, name, cls, props):
        o = {"id": self.next_id, "name": name, "type": cls or "", "rotation": 0, "visible": True}
        self.next_id += 1
        plist = []
        for k, v in (props or {}).items():
            if isinstance(v, bool):
                t = "bool"
            elif isinstance(v, int):
                t = "int"
            elif isinstance(v, float):
                t = "float"
            elif isinstance(v, Ref):
                t, v = "object", v.id
            else:
                t = "string"
            plist.append({"name": k, "type": t, "value": v})
        if plist:
            o["properties"] = plist
        self.layer(layer)["objects"].append(o)
        return o

    def rect(self, layer, cx, cy, w, h, name="", cls="", **props):
        o = self._obj(layer, name, cls, props)
        o.update({"x": round((cx - w / 2) * PPU, 3), "y": self._py(cy + h / 2), "width": w * PPU, "height": h * PPU})
        return Ref(o["id"])

    def ellipse(self, layer, cx, cy, d, name="", cls="", **props):
        r = self.rect(layer, cx, cy, d, d, name, cls, **props)
        self.find(r.id)["ellipse"] = True
        return r

    def point(self, layer, x, y, name="", cls="", **props):
        o = self._obj(layer, name, cls, props)
        o.update({"x": round(x * PPU, 3), "y": self._py(y), "width": 0, "height": 0, "point": True})
        return Ref(o["id"])

    def poly(self, layer, pts, name="", closed=True, **props):
        o = self._obj(layer, name, "", props)
        x0, y0 = pts[0]
        o.update({"x": round(x0 * PPU, 3), "y": self._py(y0), "width": 0, "height": 0})
        rel = [{"x": round((x - x0) * PPU, 3), "y": round(-(y - y0) * PPU, 3)} for x, y in pts]
        o["polygon" if closed else "polyline"] = rel
        return Ref(o["id"])

    def find(self, oid):
        for l in self.layers.values():
            for o in l["objects"]:
                if o["id"] == oid:
                    return o
        raise KeyError(oid)

    def prop(self, name, value, kind=None):
        if isinstance(value, Ref):
            kind, value = "object", value.id
        kind = kind or ("float" if isinstance(value, float) else "int" if isinstance(value, int) else "string")
        self.props.append({"name": name, "type": kind, "value": value})

    def save(self, path):
        layers = []
        for i, n in enumerate(self.order, 1):
            l = self.layers[n]
            d = {"id": i, "name": n, "type": "objectgroup", "draworder": "index", "opacity": 1, "visible": True,
                 "x": 0, "y": 0, "objects": l["objects"]}
            if l["props"]:
                d["properties"] = l["props"]
            layers.append(d)
        doc = {"compressionlevel": -1, "height": self.h, "width": self.w, "infinite": False,
               "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2",
               "version": "1.10", "type": "map", "tileheight": PPU, "tilewidth": PPU, "tilesets": [],
               "class": "MapLevel", "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id,
               "layers": layers, "properties": self.props}
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


class Ref:
    def __init__(self, oid):
        self.id = oid
