#!/bin/sh
# Writes one built-in skin document: make-skin.sh <out-dir> <title> <accent> <vr:0|1>
# The designs share one structure (navigation bar, node title, thumbnail
# cloner, map, hotspot templates) and differ in colour and name.
set -e
out=$1; title=$2; accent=$3; vr=$4
mkdir -p "$out"
el() { # type id x y w h [extra xml]
  printf '<element><type>%s</type><id>%s</id><x>%s</x><y>%s</y><width>%s</width><height>%s</height><visible>1</visible>%s' "$1" "$2" "$3" "$4" "$5" "$6" "$7"
}
end() { printf '</element>'; }
{
  printf "<?xml version='1.0' encoding='utf-8'?>\n<skin><width>640</width><height>480</height><grid>1</grid><version>6</version><elements>"
  if [ "$vr" = 1 ]; then
    el button _open_skin 10 10 64 64 "<handcursor>1</handcursor>"; end
    el button _close_skin 80 10 64 64 "<handcursor>1</handcursor>"; end
    el text node_title 10 80 300 32 "<backgroundcolor>$accent</backgroundcolor><textcolor>#ffffff</textcolor><text>\$(nt)</text>"; end
  else
    el container navigation 10 420 620 50 "<anchor>7</anchor>"
      el rectangle navigation_bg 0 0 620 50 "<backgroundcolor>$accent</backgroundcolor><radius>8</radius>"; end
      for b in left:10 right:60 up:110 down:160 zoomin:210 zoomout:260 previous:330 next:380 fullscreen:570; do
        el button "button_${b%%:*}" "${b##*:}" 5 40 40 "<handcursor>1</handcursor>"; end
      done
    end
    el text node_title 10 10 400 32 "<backgroundcolor>$accent</backgroundcolor><textcolor>#ffffff</textcolor><text>\$(nt)</text>"; end
    el scrollarea thumbnails 10 310 620 100 ""
      el cloner thumbnail_cloner 0 0 100 80 ""
        el nodeimage thumbnail_image 0 0 100 80 ""; end
      end
    end
    el map map 470 50 160 160 ""; end
    for h in ht_url ht_node ht_detail ht_image ht_info ht_video ht_video_file ht_video_url ht_video_youtube ht_video_vimeo ht_pdf; do
      el hotspot "$h" 0 0 0 0 "<handcursor>1</handcursor>"
        el svg "${h}_icon" -16 -16 32 32 ""; end
        el text "${h}_title" -60 20 120 20 "<backgroundcolor>$accent</backgroundcolor><textcolor>#ffffff</textcolor><text>\$(hs)</text>"; end
      end
    done
  fi
  printf "</elements></skin>\n"
} > "$out/skin.xml"
printf '{"title":"%s"}\n' "$title" > "$out/info.json"
